// The date dialog on real widgets and real files: the list mirrors its buttons, "保存" keeps the
// list for the next opening, OK and a double click give back the "表示" text, "標準" asks first.
#include "assist/date_dialog.h"
#include "assist/date_format.h"
#include "platform/prompter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

// A fixed moment returned by the dialog's clock, so every preview is predictable: 2024/05/06
// 09:07:03.
const QDateTime kNow(QDate(2024, 5, 6), QTime(9, 7, 3));

struct Opened {
    ScriptedPrompter prompter;
    std::unique_ptr<TDT> dialog;

    explicit Opened(const QString &folder)
    {
        // The constructor already reads date.dat from the folder; damagedFileIsReported sees its
        // error prompt before any button is pressed.
        dialog = std::make_unique<TDT>(folder, prompter);
        dialog->setClock([] { return kNow; });
    }
    template <typename T>
    T *control(const char *name) const
    {
        // Looks controls up by object name and stops the run if one is missing, so a renamed
        // control fails at once instead of through a null pointer.
        T *found = dialog->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QListWidget *list() const { return control<QListWidget>("lsFormat"); }
    QLineEdit *format() const { return control<QLineEdit>("txtFormat"); }
    QLineEdit *display() const { return control<QLineEdit>("txtDisplay"); }
    void press(const char *button) const { control<QPushButton>(button)->click(); }
    void clickRow(int row) const
    {
        QListWidget *l = list();
        const QRect cell = l->visualItemRect(l->item(row));
        // Clicks the centre of the row through the viewport, so the list's own mouse handling runs
        // rather than a direct setCurrentRow.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QStringList rows() const
    {
        QStringList all;
        for (int i = 0; i < list()->count(); ++i)
            all << list()->item(i)->text();
        return all;
    }
    // add change delete standard up down, as enabled now
    QString enabled() const
    {
        QString flags;
        for (const char *b : {"btnAdd", "btnChange", "btnDelete", "btnStandard", "btnUp", "btnDown"})
            flags += control<QPushButton>(b)->isEnabled() ? u'1' : u'0';
        return flags;
    }
};

} // namespace

class TestDateDialog : public QObject {
    Q_OBJECT
private slots:
    void listButtonsAndSaving()
    {
        QTemporaryDir dir;
        Opened d(dir.path());
        d.dialog->show();
        d.dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
        QCOMPARE(d.dialog->windowTitle(), QStringLiteral("日付の入力"));
        QCOMPARE(d.rows(), defaultDateFormats());
        // With no row selected, all six buttons start disabled.
        QCOMPARE(d.enabled(), QStringLiteral("000000"));

        // A click copies the format, and the preview follows every change of it.
        d.clickRow(2);
        QCOMPARE(d.format()->text(), QStringLiteral("yyyy/mm/dd"));
        QCOMPARE(d.display()->text(), QStringLiteral("2024/05/06"));
        QCOMPARE(d.enabled(), QStringLiteral("111111"));
        d.clickRow(0);
        // First row disables Up ("111101"); row 8, the last default, disables Down ("111110").
        QCOMPARE(d.enabled(), QStringLiteral("111101"));
        d.clickRow(8);
        QCOMPARE(d.enabled(), QStringLiteral("111110"));
        d.format()->setText(QStringLiteral("hh\"時\""));
        QCOMPARE(d.display()->text(), QStringLiteral("09時"));

        // Add appends the edit text as a tenth row but leaves row 8, "ggee…", selected.
        d.press("btnAdd");
        QCOMPARE(d.rows().size(), 10);
        QCOMPARE(d.rows().last(), QStringLiteral("hh\"時\""));
        // Up moves the selected row 8 to row 7 and the selection follows it; Down then moves it
        // back to row 8.
        d.press("btnUp");
        QCOMPARE(d.rows().at(7), QStringLiteral("ggee\"年\"mm\"月\"dd\"日\""));
        QCOMPARE(d.list()->currentRow(), 7);
        d.press("btnDown");
        QCOMPARE(d.list()->currentRow(), 8);
        d.format()->setText(QStringLiteral("yy"));
        // Change overwrites the selected row 8 with the edit text "yy".
        d.press("btnChange");
        QCOMPARE(d.rows().at(8), QStringLiteral("yy"));
        // Removing selects the entry above without copying it into the edit box.
        d.press("btnDelete");
        QCOMPARE(d.rows().size(), 9);
        QCOMPARE(d.list()->currentRow(), 7);
        QCOMPARE(d.format()->text(), QStringLiteral("yy"));
        d.clickRow(0);
        d.press("btnDelete");
        // Deleting the only top row leaves no selection, so every button is disabled again.
        QCOMPARE(d.list()->currentRow(), -1);
        QCOMPARE(d.enabled(), QStringLiteral("000000"));

        // Nothing reaches date.dat until "保存".
        const QStringList edited = d.rows();
        QVERIFY(!QFile::exists(dir.filePath("date.dat")));
        d.press("btnSave");
        // A second dialog on the same folder reads the saved file, proving Save wrote the edited
        // list.
        Opened again(dir.path());
        QCOMPARE(again.rows(), edited);
    }

    void damagedFileIsReported()
    {
        // date.dat that cannot be read or written: both say so, nothing is lost silently.
        QTemporaryDir dir;
        // A directory named date.dat cannot be read or written as a file, so loading reports one
        // Error and the list stays empty rather than showing the defaults.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("date.dat")));
        Opened d(dir.path());
        QCOMPARE(d.prompter.asked().size(), 1);
        QCOMPARE(d.prompter.asked().at(0).kind, PromptKind::Error);
        QVERIFY(d.rows().isEmpty());
        d.press("btnSave");
        QCOMPARE(d.prompter.asked().size(), 2);
        QCOMPARE(d.prompter.asked().at(1).kind, PromptKind::Error);
    }

    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");
        // OK returns the display text of the clicked row 4; a double click returns the date of the
        // double-clicked row 2, not of row 4.
        QTest::newRow("OK gives the display text") << "ok" << true << "2024年05月06日";
        QTest::newRow("double click gives the entry's date") << "double" << true << "2024/05/06";
        QTest::newRow("Cancel gives nothing") << "cancel" << false << "";
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        QTemporaryDir dir;
        Opened d(dir.path());
        d.dialog->show();
        d.clickRow(4);
        if (how == "ok") {
            d.press("btnOK");
        } else if (how == "double") {
            // A double click arrives after the click of its first press.
            QListWidget *l = d.list();
            const QPoint at = l->visualItemRect(l->item(2)).center();
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
        } else {
            d.press("btnCancel");
        }
        // Cancel closes without acceptance, so dateText is only checked for accepted rows.
        QCOMPARE(d.dialog->result() == QDialog::Accepted, accepted);
        if (accepted)
            QCOMPARE(d.dialog->dateText(), result);
    }

    void standardAsksFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("Yes sets it") << Answer::Yes << true;
        QTest::newRow("Cancel leaves it") << Answer::Cancel << false;
    }
    void standardAsksFirst()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        Opened d(dir.path());
        QSignalSpy spy(d.dialog.get(), &TDT::standardChosen);
        d.dialog->show();
        d.clickRow(3);
        // The answer is queued before the press, so the confirmation the button raises consumes
        // it.
        d.prompter.push(answer);
        d.press("btnStandard");
        QCOMPARE(d.prompter.asked().size(), 1);
        const Question &q = d.prompter.asked().first();
        QCOMPARE(q.kind, PromptKind::Confirmation);
        QCOMPARE(q.buttons, Answer::Yes | Answer::Cancel);
        // The question quotes the format of the selected row 3.
        QCOMPARE(q.text, QStringLiteral("現在選択されている日付フォーマット「yyyy/mm/dd hh:nn:ss」を「日付の挿入」時に貼り付けるように設定しますか？"));
        // standardChosen is emitted only on Yes, carrying the selected format string.
        QCOMPARE(spy.size(), chosen ? 1 : 0);
        if (chosen)
            QCOMPARE(spy.first().first().toString(), QStringLiteral("yyyy/mm/dd hh:nn:ss"));
    }
};

QUILLON_TEST(TestDateDialog)
#include "tst_date_dialog.moc"
