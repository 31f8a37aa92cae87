// The tag commands in the running editor: their keys run them from the editor, each is one undo
// step, the comment jump dialog moves the caret, and without a document nothing happens.
#include "app/edit_shell.h"
#include "app/grammar_shell.h"
#include "assist/grammar_service.h"
#include "app/insertion_shell.h"
#include "app/tag_command_shell.h"
#include "settings/default_keys.h"
#include "shell_fixture.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

#include "../assist/tag_marks.h"
#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

// Answers the next modal dialog once it shows.
class NextDialog : public QObject {
public:
    // Each new modal dialog is answered once from a 10 ms timer. The dialog's own event loop keeps
    // the timer running, so the answer runs while trigger() is still blocked inside the command.
    explicit NextDialog(std::function<void(QDialog &)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A tick that finds no modal QDialog, or the one already handled, does nothing, so a
            // dialog that stays open for several ticks is counted and answered only once.
            if (!dialog || dialog == m_last)
                return;
            m_last = dialog;
            // The count rises even when no answer is set, so a test can check that no dialog
            // appeared at all.
            ++seen;
            // With an empty answer the dialog is only counted and stays open for the code under
            // test.
            if (m_answer)
                m_answer(*dialog);
        });
        m_timer.start();
    }
    // Number of distinct modal dialogs seen since construction.
    int seen = 0;
    // Replaces the answer for later dialogs; the counter and the last dialog seen are kept.
    void setAnswer(std::function<void(QDialog &)> answer) { m_answer = std::move(answer); }

private:
    std::function<void(QDialog &)> m_answer;
    QTimer m_timer;
    // A QPointer goes null when its dialog is deleted, so a new dialog created at the same address
    // is still taken as new.
    QPointer<QDialog> m_last;
};

// Members are built in declaration order: the tag commands take references to the grammar and
// insertion shells, so those must come first.
struct Tagging : Shell {
    GrammarShell grammar{*form, *shell};
    InsertionShell insertion{*form, *shell, grammar};
    TagCommandShell tags{*form, *shell, grammar, insertion};
    EditShell edit{*form, *shell};

    // The adjust callback lets a test change Settings before the shell is built, for example to
    // force lower-case element and attribute names.
    explicit Tagging(const std::function<void(Settings &)> &adjust = {}) : Shell(adjust)
    {
        // Built before any press or trigger.
        edit.buildCommandSurfaces();
        form->tmrSetMainTimer();   // the grammar
    }
    // Loads marked text into the editor. A caret mark "‸" gives a zero-length selection, and "«…»"
    // gives a real one.
    void show(const QByteArray &marked)
    {
        const Marked m = parseMarks(marked);
        editor()->setText(m.text);
        editor()->setSelection(m.selection.start, m.selection.length);
    }
    // Writes the editor's current selection back as marks, so results compare in the same notation
    // as the inputs.
    QByteArray shown() { return withMarks(editor()->text(), {editor()->selectionStart(), editor()->selectionLength()}); }
    // Sends the command's default key to the editor view, as the user would.
    void press(const QString &command)
    {
        // The window is activated and the view must hold focus first; otherwise the key event
        // would not reach the editor's shortcuts.
        form->activateWindow();
        Editor *e = editor();
        e->setFocus();
        QTRY_VERIFY(e->view()->hasFocus());
        // Only the first chord of the key sequence is sent, so a command bound to a multi-chord
        // key would not run here.
        const QKeySequence key = QKeySequence::fromString(defaultKeyOf(command), QKeySequence::PortableText);
        // Fails with the command name when the command has no default key.
        QVERIFY2(!key.isEmpty(), qPrintable(command));
        QTest::keyClick(e->view(), key[0].key(), key[0].keyboardModifiers());
    }
};

} // namespace

class TestTagCommandShell : public QObject {
    Q_OBJECT
private slots:
    // Each row holds a command name, a marked input and the expected marked result.
    void keyRunsCommandInOneUndoStep_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Ctrl+Shift+L lower-cases the tags")
            << "actLowerCaseTag" << QByteArray("<P CLASS=Big>Body TEXT</P>‸") << QByteArray("<p class=Big>Body TEXT</p>‸");
        QTest::newRow("Ctrl+Shift+U upper-cases a selection") << "actUpperCaseTag" << QByteArray("<p>a</p>«<p>b</p>»")
                                                             << QByteArray("<p>a</p>«<P>b</P>»");
        // The eraser row keeps the CR LF line break and turns "&amp;lt;" into "&lt;": one level of
        // escaping is undone, not two.
        QTest::newRow("Alt+Del removes the tags") << "actEraserTag" << QByteArray("<p>a &amp;lt; b</p>\r\n<p>‸c</p>")
                                                  << QByteArray("a &lt; b\r\nc‸");
        // The ">" inside the quoted alt value does not end the tag, so the whole img tag is
        // deleted and the caret stays where it stood.
        QTest::newRow("Shift+Del deletes the tag at the caret") << "actDeleteCursorTag"
                                                                << QByteArray("<p>x<img alt=\"a>b\" ‸src=y>z</p>")
                                                                << QByteArray("<p>x‸z</p>");
        QTest::newRow("Ctrl+Shift+Del deletes the pair") << "actDeleteCursorTagSet" << QByteArray("<div><b>‸x</b></div>")
                                                         << QByteArray("<div>x‸</div>");
        // After wrapping, the caret is placed after the new end tag.
        QTest::newRow("Ctrl+B wraps the selection") << "actB" << QByteArray("<body>«x»</body>")
                                                    << QByteArray("<body><b>x</b>‸</body>");
        QTest::newRow("Ctrl+End closes the open element") << "actAddCloseTag" << QByteArray("<body><p>text‸")
                                                          << QByteArray("<body><p>text</p>‸");
        // The same command appears in two rows: with a selection it indents each selected line,
        // and without one it types a single tab at the caret.
        QTest::newRow("Tab with a selection indents its lines") << "actTabIndent" << QByteArray("«a\r\nb»\r\nc")
                                                                << QByteArray("«\ta\r\n\tb»\r\nc");
        QTest::newRow("Tab without a selection types a tab") << "actTabIndent" << QByteArray("a‸b")
                                                             << QByteArray("a\t‸b");
        QTest::newRow("Shift+Tab unindents") << "actTabUnIndent" << QByteArray("«\ta\r\n\tb»")
                                             << QByteArray("«a\r\nb»");
        QTest::newRow("Ctrl+Shift+Space indents by a blank") << "actSpaceIndent" << QByteArray("«a\r\nb»")
                                                             << QByteArray("« a\r\n b»");
    }
    // Checks three things: the key fired the action exactly once, the marked result matches, and a
    // single undo restores the exact text.
    void keyRunsCommandInOneUndoStep()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        Tagging t;
        t.open(QStringLiteral("page.html"));
        t.show(input);
        const QByteArray before = t.editor()->text();
        // The spy shows that the key reached the action itself, not plain typing in the editor.
        QSignalSpy fired(t.action(command.toLatin1().constData()), &QAction::triggered);
        t.press(command);
        QCOMPARE(fired.count(), 1);
        QCOMPARE(t.shown(), expected);
        // One undo must give back the text from before the command; this holds only if the
        // command's edits form a single undo step.
        t.editor()->undo();
        QCOMPARE(t.editor()->text(), before);
    }

    // Tab outside the editor still moves the focus and leaves the document alone.
    void tabInTheQuickSearchBox()
    {
        Tagging t;
        t.open(QStringLiteral("page.html"));
        t.show("a‸b");
        // The first QLineEdit child of the form is taken as the quick search box.
        auto *box = t.form->findChild<QLineEdit *>();
        QVERIFY(box);
        t.form->activateWindow();
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Tab);
        // The text without its caret mark is unchanged, so no tab was typed into the document.
        QCOMPARE(t.editor()->text(), QByteArray("ab"));
        QVERIFY(!box->hasFocus());
    }

    // Next and previous tag select the whole tag and store its parsed element name and attributes.
    void movingBetweenTagsKeepsTheParsedTag()
    {
        Tagging t;
        t.open(QStringLiteral("page.html"));
        t.show("<p class=\"intro\">‸text <a href=\"x.html\">link</a>");
        t.press(QStringLiteral("actNextTag"));
        // The caret stood after the p tag, so the next tag is the a tag, selected from "<" to ">".
        QCOMPARE(t.shown(), QByteArray("<p class=\"intro\">text «<a href=\"x.html\">»link</a>"));
        QCOMPARE(t.tags.tagAttributes().element, std::string("a"));
        QCOMPARE(t.tags.tagAttributes().attributes.size(), 1u);
        QCOMPARE(t.tags.tagAttributes().attributes[0].value, std::string("x.html"));
        t.press(QStringLiteral("actBackTag"));
        QCOMPARE(t.shown(), QByteArray("«<p class=\"intro\">»text <a href=\"x.html\">link</a>"));
        // Going back from the a tag reaches the p tag.
        QCOMPARE(t.tags.tagAttributes().element, std::string("p"));
    }

    // Lines wrapped in a block element are checked against the grammar like any insertion.
    void blockFormAsksTheGrammar()
    {
        Tagging t;
        // The block-element list names p and div, and dtd.ini switches on the parent warning. Both
        // files are written before the reload reads them.
        const QString dtdIni = t.paths.dataPath(QStringLiteral("elmindent.dat"));
        QFile list(dtdIni);
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("p\r\ndiv\r\n");
        list.close();
        QFile ini(t.paths.dataPath(QStringLiteral("dtd.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[chkParentWarning]\r\nChecked=1\r\n");
        ini.close();
        QVERIFY(t.grammar.grammar().reloadDtdData());
        t.open(QStringLiteral("page.html"));
        t.show("<body>\r\n«one\r\ntwo»\r\n</body>");
        t.action("actP")->trigger();
        // Wrapping p around the lines puts each line on its own line, indented by a tab, between
        // the new start and end tags.
        QCOMPARE(t.shown(), QByteArray("<body>\r\n«<p>\r\n\tone\r\n\ttwo\r\n</p>»\r\n</body>"));

        // div is not allowed in ul: the question comes, and Cancel leaves the text alone.
        t.show("<body><ul>\r\n«one»\r\n</ul></body>");
        // The queued Cancel answers the grammar question that actDIV raises.
        t.prompter.push(Answer::Cancel);
        t.action("actDIV")->trigger();
        // Exactly one question is asked, and after Cancel the text and selection stay as shown.
        QCOMPARE(t.prompter.asked().size(), 1);
        QCOMPARE(t.shown(), QByteArray("<body><ul>\r\n«one»\r\n</ul></body>"));
    }

    void abbrTitleIsQuoted()
    {
        // Lower-case settings make both the element name and the title attribute come out in lower
        // case.
        Tagging t([](Settings &s) { s.chkELMLC = true; s.chkAttrLC = true; });
        t.open(QStringLiteral("page.html"));
        t.show("<body><p>«WWW»</p></body>");
        NextDialog answer([](QDialog &dialog) {
            auto *input = qobject_cast<QInputDialog *>(&dialog);
            QVERIFY(input);
            // The dialog's label shows the selected text.
            QCOMPARE(input->labelText(), QStringLiteral("『WWW』に対する完全テキストを入力"));
            // Double quotes in the typed value must come out as &quot; inside the double-quoted
            // title.
            input->setTextValue(QStringLiteral("World \"Wide\" Web"));
            input->accept();
        });
        t.action("actabbr")->trigger();
        QCOMPARE(answer.seen, 1);
        QCOMPARE(t.editor()->text(), QByteArray("<body><p><abbr title=\"World &quot;Wide&quot; Web\">WWW</abbr></p></body>"));
    }

    // The dialog lists each comment in the document; choosing an item and pressing OK moves the
    // caret to that comment's start.
    void commentJumpMovesTheCaret()
    {
        Tagging t;
        t.open(QStringLiteral("page.html"));
        t.show("‸<p>日本</p><!-- one --><p>x</p><!-- two -->");
        NextDialog answer([](QDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("ｺﾒﾝﾄｼﾞｬﾝﾌﾟ"));
            auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("lsvComment"));
            QCOMPARE(list->topLevelItemCount(), 2);
            // The first comment is preselected.
            QCOMPARE(list->currentItem(), list->topLevelItem(0));
            // 位置 counts display columns: 日本 is four wide, six bytes long.
            QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("11"));
            // The second column holds the comment's text without its delimiters.
            QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("two"));
            list->setCurrentItem(list->topLevelItem(1));
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        t.action("actCommentJump")->trigger();
        QCOMPARE(answer.seen, 1);
        // The caret stands at the second comment's "<!--".
        QCOMPARE(t.editor()->caretPosition(), t.editor()->text().indexOf("<!-- two"));

        t.show("‸no comments");
        // Without an answer any dialog would stay open; the count staying at 1 shows that no new
        // dialog appeared.
        answer.setAnswer({});
        t.action("actCommentJump")->trigger();
        QCOMPARE(answer.seen, 1);
        // With no comment found, a message goes through the prompter instead of opening the
        // dialog.
        QCOMPARE(t.prompter.asked().last().text, QStringLiteral("ｺﾒﾝﾄがひとつも見つかりませんでした。"));
    }

    // Every command runs with no document open. Any dialog is rejected at once, so nothing can
    // block, and the clipboard holds markup so the paste commands have input.
    void withoutDocumentNothingHappens()
    {
        Tagging t;
        NextDialog dialogs([](QDialog &dialog) { dialog.reject(); });
        QApplication::clipboard()->setText(QStringLiteral("<P>x</P>"));
        const QStringList names = {"actB", "actADDRESS", "actnbsp", "actUL", "actRuby", "actabbr", "actMarker",
                                   "actAddCloseTag", "actBackTag", "actNextTag", "actCheckTagRange", "actGoMutualTag",
                                   "actEraserTag", "actDeleteCursorTag", "actDeleteCursorTagSet", "actLowerCaseTag",
                                   "actUpperCaseTag", "actComment", "actDeleteComment", "actCommentJump",
                                   "actCRLFToBreak", "actAmendPaste", "actSpaceIndent", "actTabIndent", "actTabUnIndent"};
        for (const QString &name : names) {
            QAction *action = t.form->actions().find(name);
            QVERIFY2(action, qPrintable(name));
            action->setEnabled(true);   // past the level rule, to the command itself
            action->trigger();
        }
        // None of the commands opened a dialog or asked a question.
        QCOMPARE(dialogs.seen, 0);
        QVERIFY(t.prompter.asked().isEmpty());
    }
};

QUILLON_TEST(TestTagCommandShell)
#include "tst_tag_command_shell.moc"
