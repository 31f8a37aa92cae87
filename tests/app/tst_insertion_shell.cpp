// The insertion commands in the running editor: the date commands with the standard format kept in
// main.ini, the repeat of a template, and the real dialogs a template opens.
#include "app/grammar_shell.h"
#include "app/insertion_shell.h"
#include "app/shortcut_keys.h"
#include "shell_fixture.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

// Text that actInsertDate inserts, and that standardDateFormat returns, while no standard format
// has been loaded or chosen.
constexpr char kHint[] = "「日付の編集」で設定した標準のﾌｫｰﾏｯﾄを挿入します。";

// Answers the modal dialogs that commands open, in the order they open; a dialog without an
// answer is cancelled. Counts every dialog it saw.
class DialogAnswers : public QObject {
public:
    // Consumed front first, one answer per newly seen dialog.
    QList<std::function<void(QDialog &)>> answers;
    int seen = 0;

    // trigger() does not return while a modal dialog runs its own event loop, so the answers come
    // from this 10 ms timer, which keeps firing inside that loop.
    DialogAnswers()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // m_last stops a dialog that is still up on the next tick from being answered twice;
            // as a QPointer it turns null when the dialog is deleted, so a later dialog at the
            // same address still counts.
            if (!dialog || dialog == m_last)
                return;
            m_last = dialog;
            ++seen;
            // Rejecting unanswered dialogs keeps an unexpected dialog from blocking the test for
            // ever.
            if (answers.isEmpty())
                dialog->reject();
            else
                answers.takeFirst()(*dialog);
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    QPointer<QDialog> m_last;
};

// The date dialog: picks a row, then presses the named buttons in turn.
std::function<void(QDialog &)> dateDialog(int row, QStringList buttons)
{
    return [row, buttons](QDialog &dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("日付の入力"));
        // Row 2 is the format whose output the tests match against kSlashDate.
        dialog.findChild<QListWidget *>(QStringLiteral("lsFormat"))->setCurrentRow(row);
        for (const QString &name : buttons)
            dialog.findChild<QPushButton *>(name)->click();
    };
}

// Members are built in declaration order after Shell, so grammar exists before insertion is handed
// it.
struct Editing : Shell {
    GrammarShell grammar{*form, *shell};
    InsertionShell insertion{*form, *shell, grammar};
    ShortcutKeys keys{*form};
    DialogAnswers dialogs;

    Editing()
    {
        // The default keys include the Ctrl+Ins that reTagRepeatsWithoutAsking relies on.
        keys.applyDefaults();
        form->tmrSetMainTimer();   // the grammar
        const QString page = write(QStringLiteral("site/index.html"), "<html><body>\r\n\r\n</body></html>\r\n");
        docs().CreateMDIChild(page);
        // 14 is the length of "<html><body>\r\n", so the caret sits at the start of the empty
        // line.
        editor()->setCaretPosition(14);   // the empty line inside body
    }
    QAction *action(const char *name) { return form->actions().find(QString::fromLatin1(name)); }
    // Drops the 14 leading bytes and the fixed 18-byte tail "\r\n</body></html>\r\n", leaving just
    // what the commands inserted on the empty line.
    QByteArray body() { return editor()->text().mid(14, editor()->length() - 14 - QByteArray("\r\n</body></html>\r\n").size()); }
};

// Matches a whole body of four digits, two digits and two digits separated by slashes.
const QRegularExpression kSlashDate(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));

} // namespace

class TestInsertionShell : public QObject {
    Q_OBJECT
private slots:
    void insertDateFollowsTheStandardFormat()
    {
        Editing e;
        e.action("actInsertDate")->trigger();
        QCOMPARE(e.body(), QByteArray(kHint));

        // "標準" in the date dialog, answered Yes; the dialog itself is cancelled and inserts nothing.
        e.editor()->setText("<html><body>\r\n\r\n</body></html>\r\n");
        e.editor()->setCaretPosition(14);
        e.prompter.push(Answer::Yes);
        // btnStandard is pressed with row 2 selected; the status tip then reads that row's format.
        e.dialogs.answers << dateDialog(2, {QStringLiteral("btnStandard"), QStringLiteral("btnCancel")});
        e.action("actGetDay")->trigger();
        QCOMPARE(e.dialogs.seen, 1);
        QCOMPARE(e.body(), QByteArray());
        QCOMPARE(e.action("actInsertDate")->statusTip(), QStringLiteral("yyyy/mm/dd"));

        e.action("actInsertDate")->trigger();
        QVERIFY2(kSlashDate.match(QString::fromUtf8(e.body())).hasMatch(), e.body().constData());
        e.action("actKeepSelect")->setChecked(true);

        // Both survive a restart through main.ini.
        e.form->finalSteps().run();
        Shell next;
        QFile::remove(next.paths.dataPath(QStringLiteral("main.ini")));
        QVERIFY(QFile::copy(e.paths.dataPath(QStringLiteral("main.ini")), next.paths.dataPath(QStringLiteral("main.ini"))));
        GrammarShell grammar(*next.form, *next.shell);
        InsertionShell insertion(*next.form, *next.shell, grammar);
        // Before createSteps runs, main.ini has not been read and the hint is still the format.
        QCOMPARE(insertion.standardDateFormat(), QString::fromUtf8(kHint));
        next.form->createSteps().run();
        QCOMPARE(insertion.standardDateFormat(), QStringLiteral("yyyy/mm/dd"));
        QVERIFY(next.form->actions().find(QStringLiteral("actKeepSelect"))->isChecked());
    }

    void getDayInsertsOnOk()
    {
        Editing e;
        e.dialogs.answers << dateDialog(2, {QStringLiteral("btnOK")});
        e.action("actGetDay")->trigger();
        QVERIFY2(kSlashDate.match(QString::fromUtf8(e.body())).hasMatch(), e.body().constData());
        // OK inserts the selected format directly, with no question asked.
        QVERIFY(e.prompter.asked().isEmpty());
    }

    void reTagRepeatsWithoutAsking()
    {
        Editing e;
        e.dialogs.answers << [](QDialog &dialog) {
            auto *box = qobject_cast<QInputDialog *>(&dialog);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("置き換えﾀﾞｲｱﾛｸﾞ"));
            QCOMPARE(box->labelText(), QStringLiteral("クラス"));
            QCOMPARE(box->textValue(), QStringLiteral("note"));
            box->setTextValue(QStringLiteral("memo"));
            box->accept();
        };
        e.insertion.ShortCutInsert("<p class=\"/*クラス[note]*/\">|</p>");
        QCOMPARE(e.body(), QByteArray("<p class=\"memo\"></p>"));
        QCOMPARE(e.dialogs.seen, 1);

        // Ctrl+Ins in the editor: the expanded texts again, at the caret, nothing asked.
        e.editor()->setCaretPosition(14 + e.body().size());
        // The window must be active and the editor view focused, or the key click does not reach
        // the shortcut.
        e.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
        e.editor()->view()->setFocus();
        QTest::keyClick(e.editor()->view(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(e.body(), QByteArray("<p class=\"memo\"></p><p class=\"memo\"></p>"));
        // seen stays at 1: the repeat reuses the expanded text instead of reopening the dialog.
        QCOMPARE(e.dialogs.seen, 1);
        QVERIFY(e.prompter.asked().isEmpty());
    }

    void keepSelectKeepsTheWrappedSelection()
    {
        Editing e;
        e.editor()->replaceRange(14, 0, "word");
        // With actKeepSelect on, the wrapped word stays selected inside the inserted template.
        e.action("actKeepSelect")->setChecked(true);
        e.editor()->setSelection(14, 4);
        e.insertion.ShortCutInsert("<p>|</p>");
        QCOMPARE(e.body(), QByteArray("<p>word</p>"));
        QCOMPARE(e.editor()->selectedText(), QByteArray("word"));

        e.action("actKeepSelect")->setChecked(false);
        // 17 is 14 plus the three bytes of "<p>", so the selection is "word" again; with the
        // option off, the selection is gone after insertion.
        e.editor()->setSelection(17, 4);
        e.insertion.ShortCutInsert("<em>|</em>");
        QCOMPARE(e.body(), QByteArray("<p><em>word</em></p>"));
        QCOMPARE(e.editor()->selectedText(), QByteArray());
    }

    // \y in a template opens the date dialog: on OK its text replaces the code, and on Cancel
    // nothing does.
    void dateCodeHandsTheDialogsTextBack_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("OK: the date once, inside the template") << "btnOK" << "^<p>\\d{4}/\\d{2}/\\d{2}</p>$";
        QTest::newRow("Cancel: nothing in its place") << "btnCancel" << "^<p></p>$";
    }
    void dateCodeHandsTheDialogsTextBack()
    {
        QFETCH(QString, button);
        QFETCH(QString, expected);
        Editing e;
        e.dialogs.answers << dateDialog(2, {button});
        e.insertion.ShortCutInsert("<p>\\y|</p>");
        QCOMPARE(e.dialogs.seen, 1);
        QVERIFY2(QRegularExpression(expected).match(QString::fromUtf8(e.body())).hasMatch(), e.body().constData());
    }

    // With no document open, neither the date command nor a template opens any dialog;
    // DialogAnswers would count one if it did.
    void nothingWithoutADocumentInEditView()
    {
        Shell s;
        GrammarShell grammar(*s.form, *s.shell);
        InsertionShell insertion(*s.form, *s.shell, grammar);
        DialogAnswers dialogs;
        insertion.actGetDay();
        insertion.ShortCutInsert("\\y");
        QCOMPARE(dialogs.seen, 0);
    }
};

QUILLON_TEST(TestInsertionShell)
#include "tst_insertion_shell.moc"
