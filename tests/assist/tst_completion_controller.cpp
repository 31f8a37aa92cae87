// The completion pop-up on a real editor: keys typed into the control, the list it opens, and the
// text that inserting leaves.
#include "assist/completion_controller.h"
#include "assist/document_types.h"
#include "assist/shortcut_insert.h"
#include "assist/type_selection.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "settings/settings.h"

#include <Qsci/qsciscintilla.h>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

// Answers every insertion prompt with nothing: the four optional prompts return std::nullopt and
// pickColorText returns an empty string, so boilerplate insertion never gets a typed value from
// them.
class NoDialogs : public InsertionPrompts {
public:
    std::optional<QString> askField(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> chooseFile(FileDialog) override { return std::nullopt; }
    std::optional<Color> chooseColor() override { return std::nullopt; }
    QString pickColorText() override { return {}; }
    std::optional<QString> askDate() override { return std::nullopt; }
};

// One editor window with the controller attached, under HTML 4.01 Transitional.
struct Desk {
    ActiveGrammar grammar;
    // Built from an empty IniFile, so it holds only the defaults until a test changes a key, as
    // cancelKeepsAnOlderLessThan does with dtd.set.
    DtdSettings dtd = DtdSettings::fromIni(IniFile{});
    Settings settings;
    ScriptedPrompter prompter;
    NoDialogs dialogs;
    // Member order matters here: inserter takes pointers to grammar, dtd and prompter and a
    // reference to settings, and boilerplate takes inserter and dialogs, so each of those must be
    // declared, and therefore constructed, above the member that uses it.
    TagInserter inserter{AssistEnvironment{&grammar, &dtd, &prompter, {}}, settings};
    BoilerplateInserter boilerplate{inserter, dialogs};
    Editor editor;
    // mode, path and autoKey are read by the lambdas below on each call rather than copied, so a
    // test can change them after the Desk is built, as noList and perlScalarAfterTheTimer do.
    DocumentMode mode = DocumentMode::Html;
    QString path = QStringLiteral("/site/index.html");
    bool autoKey = true;
    // Declared last, so it is destroyed first, before the editor and the objects its environment
    // points into.
    std::unique_ptr<CompletionController> controller;

    Desk()
    {
        // Any failure to select the document type ends the whole test run through qFatal, rather
        // than letting tests run against the wrong grammar.
        if (auto error = selectDocumentType(grammar, *documentTypePosition("loose")))
            qFatal("%s", qPrintable(error->message));
        settings.chkELMLC = true;
        settings.chkAttrLC = true;
        // Installs a process-wide current prompter; the destructor resets it to nullptr so no
        // later test sees a pointer to this destroyed Desk.
        Prompter::setCurrent(&prompter);
        CompletionEnvironment env;
        env.grammar = &grammar;
        env.dtd = &dtd;
        env.settings = &settings;
        env.inserter = &inserter;
        env.boilerplate = &boilerplate;
        // The target is rebuilt on each call from the current mode and path, with a fixed false
        // flag and UTF-8 encoding.
        env.targetOf = [this](Editor *e) { return InsertionTarget{e, mode, path, false, QStringLiteral("UTF-8")}; };
        env.autoKey = [this] { return autoKey; };
        env.ignoreCloseTag = [] { return false; };
        // Names listed here between bars get the indented block on Enter; elementListAndEnter
        // expects "<table>\r\n\t‸\r\n</table>" for that reason.
        env.indentElements = "|table|ul|";
        controller = std::make_unique<CompletionController>(env);
        controller->attach(&editor);
        editor.resize(600, 400);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
    }
    ~Desk() { Prompter::setCurrent(nullptr); }

    void show(const QByteArray &text)
    {
        editor.setText(text);
        // Caret goes to the end of the text, so typed keys always append.
        editor.setCaretPosition(text.size());
    }
    void type(const char *keys)
    {
        // Each character is sent as its own key click to the view, so the controller sees the same
        // key events as from a keyboard.
        for (const char *k = keys; *k; ++k)
            QTest::keyClick(editor.view(), *k);
        // Lets events posted while the keys were handled run before the test inspects the list or
        // the text.
        QCoreApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(editor.view(), k, m);
        QCoreApplication::processEvents();
    }
    QStringList captions()
    {
        QStringList out;
        for (const Candidate &c : controller->window().items())
            out << QString::fromStdString(c.caption);
        return out;
    }
    QByteArray textWithCaret()
    {
        QByteArray t = editor.text();
        // Marks the caret with "‸" at its byte offset, which is how every expected string in these
        // tests encodes where the caret must end up.
        t.insert(editor.caretPosition(), "‸");
        return t;
    }
};

} // namespace

class TestCompletionController : public QObject {
    Q_OBJECT
private slots:
    void elementListAndEnter_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QByteArray>("expected");
        // Enter on "table" expands to start tag, tab-indented empty line and end tag; Shift+Enter
        // inserts the start tag only.
        QTest::newRow("Enter: indented block") << false << QByteArray("<body>\r\n<table>\r\n\t‸\r\n</table>");
        QTest::newRow("Shift+Enter: start tag only") << true << QByteArray("<body>\r\n<table>‸");
    }
    void elementListAndEnter()
    {
        QFETCH(bool, shift);
        QFETCH(QByteArray, expected);
        Desk d;
        d.show("<body>\r\n");
        d.type("<t");
        QVERIFY(d.controller->visible());
        const QStringList shown = d.captions();
        // The filter "t" lists every element starting with t, and "table" is preselected.
        QVERIFY(shown.contains("table") && shown.contains("textarea") && shown.contains("tt"));
        QCOMPARE(d.controller->window().selected()->caption, std::string("table"));
        // Under the caret's row.
        const QPoint caret = d.editor.view()->viewport()->mapToGlobal(QPoint(0, 0));
        // The viewport's global top-left lies above every text row, so this only proves the list
        // opens below the top of the editor area.
        QVERIFY(d.controller->window().y() > caret.y());
        d.key(Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(!d.controller->visible());
        QCOMPARE(d.textWithCaret(), expected);
    }

    void attributesThenSpace()
    {
        Desk d;
        d.show("<body>\r\n<img");
        d.key(Qt::Key_Space);
        QVERIFY(d.controller->visible());
        // Attribute captions carry a " ★" suffix, so the test looks entries up by the full
        // caption.
        QVERIFY(d.captions().contains("src ★"));
        QVERIFY(d.captions().contains("alt ★"));
        d.controller->window().selectIndex(int(d.captions().indexOf("src ★")));
        // Space on a selected attribute inserts it with empty quotes and leaves the caret between
        // them.
        d.key(Qt::Key_Space);
        QCOMPARE(d.textWithCaret(), QByteArray("<body>\r\n<img src=\"‸\""));
    }

    void keysThatCloseTheList()
    {
        Desk d;
        d.show("<body>\r\n");
        d.type("<");
        QVERIFY(d.controller->visible());
        d.key(Qt::Key_Backspace);   // empty filter: the "<" goes and the list closes
        QVERIFY(!d.controller->visible());
        QCOMPARE(d.textWithCaret(), QByteArray("<body>\r\n‸"));
        d.type("<");
        // Escape closes the list but keeps the "<" that opened it; typing "b" afterwards does not
        // reopen it.
        d.key(Qt::Key_Escape);
        QVERIFY(!d.controller->visible());
        QCOMPARE(d.textWithCaret(), QByteArray("<body>\r\n<‸"));
        d.type("b");
        QVERIFY(!d.controller->visible());
        // Two backspaces remove "b" and "<", returning to "<body>\r\n" for the next check.
        d.key(Qt::Key_Backspace);
        d.key(Qt::Key_Backspace);
        d.type("<p");
        QVERIFY(d.controller->visible());
        // ">" closes the list and is inserted as typed, giving "<p>".
        d.type(">");
        QVERIFY(!d.controller->visible());
        QCOMPARE(d.textWithCaret(), QByteArray("<body>\r\n<p>‸"));
    }

    void noList_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("autoKey");
        QTest::addColumn<QString>("path");
        // Three cases where "<" must not open a list: after an attribute inside a tag, with
        // assistance switched off, and in a .css file.
        QTest::newRow("inside a tag") << QByteArray("<body><p class=\"a\" ") << true << "/site/index.html";
        QTest::newRow("assistance off") << QByteArray("<body>") << false << "/site/index.html";
        QTest::newRow("style sheet file") << QByteArray("p { }") << true << "/site/site.css";
    }
    void noList()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, autoKey);
        QFETCH(QString, path);
        Desk d;
        d.autoKey = autoKey;
        d.path = path;
        d.show(text);
        d.type("<");
        QVERIFY(!d.controller->visible());
        // The key passes through unchanged: the text gains exactly one "<".
        QCOMPARE(d.editor.text(), text + "<");
    }

    void cancelKeepsAnOlderLessThan()
    {
        Desk d;
        // With this warning on, typing "<" after "<blink>a<" asks one question; the queued Cancel
        // answer makes the new "<" vanish while the earlier one stays.
        d.dtd.set("chkParentWarning", QStringLiteral("1"));
        d.prompter.push(Answer::Cancel);
        d.show("<body><blink>a<");
        d.type("<");
        QCOMPARE(d.prompter.asked().size(), 1);
        QVERIFY(!d.controller->visible());
        QCOMPARE(d.editor.text(), QByteArray("<body><blink>a<"));
    }

    void focusLossHidesTheList()
    {
        Desk d;
        d.show("<body>\r\n");
        d.type("<");
        QVERIFY(d.controller->visible());
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // Sent synchronously to the view as a focus-out, without moving real focus to another
        // widget.
        QCoreApplication::sendEvent(d.editor.view(), &out);
        QVERIFY(!d.controller->visible());
    }

    void perlScalarAfterTheTimer()
    {
        Desk d;
        d.mode = DocumentMode::Perl;
        d.path = QStringLiteral("/site/x.pl");
        d.settings.chkPerlScalar = true;
        // A zero wait still goes through the timer, so QTRY_VERIFY polls until the list appears
        // instead of checking right after the key.
        d.settings.updPerlWait = 0;
        d.show("my $name = 1;\r\nmy $count;\r\n");
        d.type("$");
        QTRY_VERIFY(d.controller->visible());
        // Scalar names come from the text and are listed sorted: "count" before "name", though
        // "name" is declared first.
        QCOMPARE(d.captions(), (QStringList{"count", "name"}));
        d.type("n");
        // "n" leaves only "name", and Return completes it after the typed "$", giving "$name".
        d.key(Qt::Key_Return);
        QCOMPARE(d.textWithCaret(), QByteArray("my $name = 1;\r\nmy $count;\r\n$name‸"));
    }
};

QUILLON_TEST(TestCompletionController)
#include "tst_completion_controller.moc"
