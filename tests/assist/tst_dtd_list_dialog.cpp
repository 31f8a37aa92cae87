// The input-assistance settings dialog on real files: what it shows, what OK writes, the indent
// list's editing, and the linked controls.
#include "assist/document_type_menu.h"
#include "assist/dtd_list_dialog.h"
#include "assist/dtd_settings.h"
#include "assist/grammar_service.h"
#include "platform/action_registry.h"
#include "platform/prompter.h"
#include "settings/data_file.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creating the parent folders first lets callers write nested paths such as grammar/count into
    // a fresh temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns only from this helper, so a failed open records the failure while the
    // calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T>
T *control(const QDialog &dialog, const char *name)
{
    // Controls are found by object name. A missing name aborts the run, rather than handing back a
    // null that the caller would dereference.
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QStringList texts(const QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all.append(list->item(i)->text());
    return all;
}

// A data folder with the grammar started on a type kept in grammar/count.
struct App {
    // grammar/count is always written. A null dtdIni or indent, the default, leaves that file
    // absent, whereas an empty but non-null array would write an empty file. startUp comes last,
    // after the files exist. The members below are built first in declaration order, so data and
    // the menu are ready before it runs.
    explicit App(int position = 1, const QByteArray &dtdIni = {}, const QByteArray &indent = {})
    {
        writeFile(data + "grammar/count", QByteArray::number(position));
        if (!dtdIni.isNull())
            writeFile(data + "dtd.ini", dtdIni);
        if (!indent.isNull())
            writeFile(data + "elmindent.dat", indent);
        grammar.startUp();
    }
    QTemporaryDir dir;
    QString data = dir.path() + QStringLiteral("/");
    ActionRegistry actions;
    GrammarService grammar{data};
    DocumentTypeMenu menu{actions, grammar};
};

} // namespace

class TestDtdListDialog : public QObject {
    Q_OBJECT
private slots:
    void showsTheStoredValues()
    {
        // Settings named in dtd.ini replace the defaults, while those it leaves out, such as
        // chkAutoAttr and updFontSize, show their defaults.
        App app(12, "[chkAutoELM]\r\nChecked=0\r\n[chkParentWarning]\r\nChecked=1\r\n[chkArrowELM]\r\nChecked=0\r\n"
                    "[txtIndent]\r\nText=2\r\n[txtb]\r\nText=<strong>|</strong>\r\n[updListCount]\r\nPosition=5\r\n"
                    "[trbCSSDelay]\r\nPosition=250\r\n[txtFontName]\r\nText=IPAGothic\r\n",
                "pre\r\nul\r\n");
        TDTDList dialog(app.grammar);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("HTML文法と入力支援の設定 [ 高度 ]"));
        QCOMPARE(control<QLabel>(dialog, "lblCaption")->text(), QStringLiteral("XHTML 1.1"));
        QVERIFY(!control<QCheckBox>(dialog, "chkAutoELM")->isChecked());
        QVERIFY(control<QCheckBox>(dialog, "chkAutoAttr")->isChecked());
        // Asking before an insertion only means something while the grammar restricts insertions.
        QVERIFY(control<QCheckBox>(dialog, "chkParentWarning")->isChecked());
        // chkParentWarning keeps its stored check but stays disabled while chkArrowELM is off, and
        // it is enabled as soon as chkArrowELM is checked.
        QVERIFY(!control<QCheckBox>(dialog, "chkParentWarning")->isEnabled());
        control<QCheckBox>(dialog, "chkArrowELM")->setChecked(true);
        QVERIFY(control<QCheckBox>(dialog, "chkParentWarning")->isEnabled());
        QCOMPARE(control<QLineEdit>(dialog, "txtIndent")->text(), QStringLiteral("2"));
        QCOMPARE(control<QLineEdit>(dialog, "txtb")->text(), QStringLiteral("<strong>|</strong>"));
        // An empty template shows its default.
        QCOMPARE(control<QLineEdit>(dialog, "txtpre")->text(), QStringLiteral("<div style=\"white-space: pre;\">|</div>"));
        QCOMPARE(control<QSpinBox>(dialog, "updListCount")->value(), 5);
        QCOMPARE(control<QSpinBox>(dialog, "updFontSize")->value(), 9);
        QCOMPARE(control<QSlider>(dialog, "trbCSSDelay")->value(), 250);
        // The delay label follows the slider, both at start and after each change.
        QCOMPARE(control<QLabel>(dialog, "lblDelay")->text(), QStringLiteral("250ﾐﾘ秒"));
        control<QSlider>(dialog, "trbCSSDelay")->setValue(1200);
        QCOMPARE(control<QLabel>(dialog, "lblDelay")->text(), QStringLiteral("1200ﾐﾘ秒"));
        QCOMPARE(control<QComboBox>(dialog, "txtFontName")->currentText(), QStringLiteral("IPAGothic"));
        // The indent list shows the lines of elmindent.dat in file order.
        QCOMPARE(texts(control<QListWidget>(dialog, "lsIndent")), (QStringList{"pre", "ul"}));

        auto *tabs = control<QTabWidget>(dialog, "pgcDTD");
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles.append(tabs->tabText(i));
        QCOMPARE(titles, (QStringList{"基本設定", "候補設定", "非推奨要素 [ 高度 ]", "ｽﾀｲﾙｼｰﾄ", "候補支援情報"}));
    }

    void styleNoteOnlyForModularTypes_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("visible");
        QTest::newRow("HTML 4.01 Transitional") << 1 << false;
        QTest::newRow("XHTML 1.0 Strict") << 9 << false;
        QTest::newRow("XHTML 1.1") << 12 << true;
        QTest::newRow("WML 2.0") << 16 << true;
    }
    void styleNoteOnlyForModularTypes()
    {
        QFETCH(int, position);
        QFETCH(bool, visible);
        App app(position);
        TDTDList dialog(app.grammar);
        // The dialog is never shown, so isVisible would be false in every row; isHidden reports
        // whether the label itself was hidden.
        QCOMPARE(!control<QLabel>(dialog, "lblModular")->isHidden(), visible);
    }

    void okWritesBothFilesAndKeepsTheCheckedType()
    {
        App app(0);
        // Picked from the menu after start-up; grammar/count still says HTML 3.2.
        app.menu.action(12)->trigger();
        TDTDList dialog(app.grammar);
        control<QCheckBox>(dialog, "chkDoctypeJudge")->setChecked(true);
        control<QLineEdit>(dialog, "txtIndent")->setText(QStringLiteral("-4"));
        control<QSpinBox>(dialog, "updFontSize")->setValue(11);
        control<QSlider>(dialog, "trbCSSDelay")->setValue(3000);
        control<QComboBox>(dialog, "txtFontName")->setCurrentText(QStringLiteral("IPAGothic"));
        control<QLineEdit>(dialog, "txtCSSFormat")->setText(QStringLiteral("%p:%v"));
        // No elmindent.dat was written, so the indent list starts empty and the copy leaves it
        // holding only div.
        control<QListWidget>(dialog, "lsElement")->findItems("div", Qt::MatchExactly).first()->setSelected(true);
        control<QPushButton>(dialog, "btnCopy")->click();

        control<QPushButton>(dialog, "btnOK")->click();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        auto ini = readIniFile(app.data + "dtd.ini");
        QVERIFY(ini);
        // Written anew: one section for every control.
        QCOMPARE(ini->sections().size(), qsizetype(dtdSettingsSchema().size()));
        QCOMPARE(ini->value("chkDoctypeJudge", "Checked", ""), QByteArray("1"));
        QCOMPARE(ini->value("chkAutoELM", "Checked", ""), QByteArray("1"));
        QCOMPARE(ini->value("txtIndent", "Text", ""), QByteArray("-4"));
        QCOMPARE(ini->value("updFontSize", "Position", ""), QByteArray("11"));
        QCOMPARE(ini->value("trbCSSDelay", "Position", ""), QByteArray("3000"));
        QCOMPARE(ini->value("txtFontName", "Text", ""), QByteArray("IPAGothic"));
        QCOMPARE(ini->value("txtCSSFormat", "Text", ""), QByteArray("%p:%v"));
        QCOMPARE(readFile(app.data + "elmindent.dat"), QByteArray("div\r\n"));
        // The settings in force are the ones just written.
        QVERIFY(app.grammar.dtdData().settings.checked("chkDoctypeJudge"));
        // The loaded indent names are kept between bars, so div becomes "|div|".
        QCOMPARE(app.grammar.dtdData().indentElements, QByteArray("|div|"));
        // In the format in force, %v is replaced by the caret mark: "%p:%v" becomes "%p:|".
        QCOMPARE(app.grammar.dtdData().settings.insertionCssFormat(), QStringLiteral("%p:|"));
        // The type picked from the menu stays; the one kept at the last close does not come back.
        QCOMPARE(app.grammar.position(), 12);
        QCOMPARE(app.menu.group()->checkedAction(), app.menu.action(12));
        QCOMPARE(app.grammar.grammar().caption, QStringLiteral("XHTML 1.1"));
    }

    void okThatCannotWriteStaysOpen()
    {
        App app;
        TDTDList dialog(app.grammar);
        // A folder in the file's place makes the write fail.
        QVERIFY(QFile::remove(app.data + "dtd.ini"));
        QVERIFY(QDir().mkpath(app.data + "dtd.ini"));
        ScriptedPrompter prompter;
        ScopedPrompter scoped(prompter);
        dialog.accept();
        // A failed write keeps the dialog from accepting and shows exactly one warning.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(prompter.asked().size(), 1);
        QCOMPARE(prompter.asked().at(0).kind, PromptKind::Warning);
    }

    void elementFilters()
    {
        App app(1);
        TDTDList dialog(app.grammar);
        auto *filter = control<QComboBox>(dialog, "cmbFilter");
        auto *elements = control<QListWidget>(dialog, "lsElement");
        // The filter has three entries: index 0 lists every element, 1 block elements only and 2
        // inline elements only. No entry ever includes #pcdata or an empty name.
        QCOMPARE(filter->count(), 3);
        QCOMPARE(filter->itemText(0), QStringLiteral("すべて表示"));
        QCOMPARE(elements->count(), int(app.grammar.grammar().elementNames.size()));
        QVERIFY(texts(elements).contains("#pcdata") == false);
        QVERIFY(texts(elements).contains("html"));
        filter->setCurrentIndex(1);
        QStringList block = texts(elements);
        QVERIFY(block.contains("div") && block.contains("table"));
        QVERIFY(!block.contains("span") && !block.contains("html"));
        filter->setCurrentIndex(2);
        QStringList inlines = texts(elements);
        QVERIFY(inlines.contains("span") && inlines.contains("a"));
        QVERIFY(!inlines.contains("div"));
        QVERIFY(!inlines.contains("#pcdata") && !inlines.contains(""));
    }

    void addingTypedNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: accepted
        QTest::addColumn<QStringList>("list");
        QTest::newRow("lower-cased") << "BlockQuote" << "" << QStringList{"pre", "blockquote"};
        QTest::newRow("digit rejected, h1 only through the copy button")
            << "h1" << QString::fromUtf8(kIndentNameInvalid) << QStringList{"pre"};
        QTest::newRow("full-width rejected") << "ｄｉｖ" << QString::fromUtf8(kIndentNameInvalid) << QStringList{"pre"};
        QTest::newRow("already listed, any case") << "PRE" << QString::fromUtf8(kIndentNameListed) << QStringList{"pre"};
    }
    void addingTypedNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, list);
        App app(1, {}, "pre\r\n");
        TDTDList dialog(app.grammar);
        // askElementName is replaced so no input box opens, and the row's text stands for what the
        // user typed.
        dialog.askElementName = [&](QWidget *) { return std::optional(typed); };
        ScriptedPrompter prompter;
        ScopedPrompter scoped(prompter);
        control<QPushButton>(dialog, "btnAdd")->click();
        QCOMPARE(texts(control<QListWidget>(dialog, "lsIndent")), list);
        // An empty message column means nothing was asked.
        QCOMPARE(prompter.asked().isEmpty() ? QString() : prompter.asked().at(0).text, message);
    }

    void copyingDeletingAndClearing()
    {
        App app(1, {}, "pre\r\n");
        TDTDList dialog(app.grammar);
        auto *elements = control<QListWidget>(dialog, "lsElement");
        auto *indent = control<QListWidget>(dialog, "lsIndent");
        // Headings can only come from the element list; names already listed are skipped.
        for (const char *name : {"h1", "pre", "ul"})
            elements->findItems(name, Qt::MatchExactly).first()->setSelected(true);
        control<QPushButton>(dialog, "btnCopy")->click();
        // pre is already listed and is skipped. h1 and ul are appended after it, so headings can
        // enter only this way, since typed names with digits are refused.
        QCOMPARE(texts(indent), (QStringList{"pre", "h1", "ul"}));

        indent->item(1)->setSelected(true);
        control<QPushButton>(dialog, "btnDelete")->click();
        QCOMPARE(texts(indent), (QStringList{"pre", "ul"}));

        // The prompter answers in order: the first clear is cancelled and leaves both names, and
        // the second is confirmed and empties the list.
        ScriptedPrompter prompter({Answer::Cancel, Answer::Yes});
        ScopedPrompter scoped(prompter);
        control<QPushButton>(dialog, "btnClear")->click();
        QCOMPARE(indent->count(), 2);
        QCOMPARE(prompter.asked().at(0).text, QStringLiteral("リスト内をすべて削除してもよろしいですか？"));
        QCOMPARE(prompter.asked().at(0).buttons, Answer::Yes | Answer::Cancel);
        control<QPushButton>(dialog, "btnClear")->click();
        QCOMPARE(indent->count(), 0);
    }

    void styleCandidateControls()
    {
        App app;
        TDTDList dialog(app.grammar);
        auto *property = control<QCheckBox>(dialog, "chkCSSProperty");
        auto *value = control<QCheckBox>(dialog, "chkCSSValue");
        property->setChecked(false);
        // Turning off property candidates also turns off value candidates, and turning value
        // candidates back on turns property candidates on again.
        QVERIFY(!value->isChecked());
        value->setChecked(true);
        QVERIFY(property->isChecked());

        auto *indent = control<QLineEdit>(dialog, "txtIndent");
        indent->clear();
        QTest::keyClicks(indent, QStringLiteral("-1a2 "));
        // The indent field keeps only '-' and digits, so typing "-1a2 " leaves "-12".
        QCOMPARE(indent->text(), QStringLiteral("-12"));

        // The style list is a data file the user may not have yet.
        ScriptedPrompter prompter;
        ScopedPrompter scoped(prompter);
        control<QPushButton>(dialog, "btnEditCSS")->click();
        QCOMPARE(prompter.asked().size(), 1);
        // The warning names the missing css.txt by its full path inside the data folder.
        QCOMPARE(prompter.asked().at(0).text,
                 QStringLiteral("スタイルシート候補支援用ファイル「") + app.data + QStringLiteral("css.txt」が見つかりません。"));

        QSignalSpy help(&dialog, &TDTDList::helpRequested);
        control<QPushButton>(dialog, "btnHelp")->click();
        QCOMPARE(help.count(), 1);
        // Help is only requested through the signal, which carries the topic key, so the test
        // needs no help viewer.
        QCOMPARE(help.at(0).at(0).toString(), QStringLiteral("dialog/custom/grammar"));
    }
};

QUILLON_TEST(TestDtdListDialog)
#include "tst_dtd_list_dialog.moc"
