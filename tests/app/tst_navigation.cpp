// Bookmarks, the console command, the mouse jumps, the help page and the About box in a real main
// window with real documents.
#include "app/about_box.h"
#include "app/image_reader_dialog.h"
#include "app/navigation_shell.h"
#include "assist/date_dialog.h"
#include "assist/dtd_list_dialog.h"
#include "files/template_dialog.h"
#include "platform/busy_gate.h"
#include "platform/help_page.h"
#include "settings_dialog/setting_tree.h"
#include "shell_fixture.h"

#include <Qsci/qsciglobal.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

// Records what the desktop would open, per scheme, instead of opening it.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the desktop, in the order it came.
    QList<QUrl> opened;

    // Registration is by slot name, so openUrl must stay a slot; the destructor unregisters each
    // scheme so no later test reaches a destroyed recorder.
    UrlRecorder()
    {
        for (const char *scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
    }
    ~UrlRecorder() override
    {
        for (const char *scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

public slots:
    void openUrl(const QUrl &url) { opened << url; }
};

struct Navigation : Shell {
    NavigationShell navigation{*form, *shell};
    ScopedPrompter scoped{prompter};

    // adjust lets a test change the settings before the shell is built.
    explicit Navigation(const std::function<void(Settings &)> &adjust = {}) : Shell(adjust) {}

    QString activePath() { return docs().activeChild()->path(); }

    // The viewport point of a text position, in the middle of its row.
    static QPoint pointOf(Editor &editor, qsizetype position)
    {
        QsciScintilla *view = editor.view();
        const int x = int(view->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, long(position)));
        const int y = int(view->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, long(position)));
        const int height = int(view->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0UL, 0L));
        // SCI_POINTXFROMPOSITION gives the left edge of the character and SCI_POINTYFROMPOSITION
        // the top of its row; 2 px right and half the text height down land inside the character.
        return {x + 2, y + height / 2};
    }
    // Position of the first occurrence of what in the active editor, plus offset.
    qsizetype at(const QByteArray &what, qsizetype offset = 1)
    {
        // offset defaults to 1 so a click lands inside the found text rather than on the boundary
        // before it; qFatal stops the run, since a wrong position would click somewhere else and
        // mislead.
        const qsizetype found = editor()->text().indexOf(what);
        if (found < 0)
            qFatal("text not found");
        return found + offset;
    }
    void doubleClick(qsizetype position)
    {
        QTest::mouseDClick(editor()->view()->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(*editor(), position));
    }
    void ctrlClick(qsizetype position)
    {
        QTest::mouseClick(editor()->view()->viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(*editor(), position));
        QCoreApplication::processEvents(); // the jump runs once the click has ended
    }
};

// Reads the shipped help page from the source tree, relative to the fixtures folder.
QByteArray sourceHelpPage()
{
    return readAll(QStringLiteral(QUILLON_FIXTURES "/../../src/update/shipped/help.html"));
}

} // namespace

class TestBookmarks : public QObject {
    Q_OBJECT
private slots:
    // The numbered mark toggles by row: set at the caret row, moved when the caret is on another
    // row, removed on its own row. Each step checks the editor marker, the check mark, the jump
    // command and the document's bookmarkFlags together.
    void setMovesAndItsOwnRowRemoves()
    {
        Navigation s;
        s.open(QStringLiteral("a.txt"), "0\r\n1\r\n2\r\n3\r\n4\r\n");
        Editor &e = *s.editor();
        TMDIChild &child = *s.docs().activeChild();
        e.setCaret(1, 0);
        s.action("actMark3")->trigger();
        QCOMPARE(e.bookmarkRow(3), 1);
        QVERIFY(s.action("actMark3")->isChecked());
        QVERIFY(s.action("actMarkJ3")->isEnabled());
        QVERIFY(child.bookmarkFlags[3]);

        // From another row the mark moves there and stays set.
        e.setCaret(3, 0);
        s.action("actMark3")->trigger();
        QCOMPARE(e.bookmarkRow(3), 3);
        QVERIFY(s.action("actMark3")->isChecked());
        QVERIFY(s.action("actMarkJ3")->isEnabled());
        QVERIFY(child.bookmarkFlags[3]);

        // On its own row it goes.
        s.action("actMark3")->trigger();
        QCOMPARE(e.bookmarkRow(3), -1);
        QVERIFY(!s.action("actMark3")->isChecked());
        QVERIFY(!s.action("actMarkJ3")->isEnabled());
        QVERIFY(!child.bookmarkFlags[3]);
    }

    void jumpAndRemoveAll()
    {
        Navigation s;
        s.open(QStringLiteral("a.txt"), "0\r\n1\r\n2\r\n3\r\n4\r\n");
        Editor &e = *s.editor();
        e.setCaret(4, 0);
        s.action("actMark5")->trigger();
        e.setCaret(2, 0);
        s.action("actMark0")->trigger();
        e.setCaret(0, 0);
        // Mark 5 is on row 4 and mark 0 on row 2; jumping to 5 from row 0 moves the caret to row
        // 4.
        s.action("actMarkJ5")->trigger();
        QCOMPARE(e.caretRow(), 4);

        s.action("actDeleteAllMark")->trigger();
        // All ten marks, 0 to 9, must be gone from the editor and from both menus.
        for (int n = 0; n < 10; ++n) {
            QCOMPARE(e.bookmarkRow(n), -1);
            QVERIFY(!s.action(qPrintable(QStringLiteral("actMark%1").arg(n)))->isChecked());
            QVERIFY(!s.action(qPrintable(QStringLiteral("actMarkJ%1").arg(n)))->isEnabled());
        }
        QVERIFY(s.form->findChild<QMenu *>(QStringLiteral("mnuMarkSet")));
        // The jump menu holds exactly ten commands.
        QCOMPARE(s.form->findChild<QMenu *>(QStringLiteral("mnuMarkJump"))->actions().size(), 10);
    }

    // Check marks and jump commands belong to the active document, also after the level rule
    // enabled commands wholesale and after marks came back from the last session.
    void followTheActiveDocument()
    {
        Navigation s;
        const DocId a = s.open(QStringLiteral("a.txt"), "0\r\n1\r\n");
        s.editor()->setCaret(1, 0);
        s.action("actMark2")->trigger();
        const DocId b = s.open(QStringLiteral("b.txt"), "x\r\ny\r\n");
        QVERIFY(!s.action("actMark2")->isChecked());
        QVERIFY(!s.action("actMarkJ2")->isEnabled());
        // applyLevel(1) enables commands wholesale, yet the jump for a mark only a holds must stay
        // disabled while b is active.
        s.form->applyLevel(1);
        QVERIFY(!s.action("actMarkJ2")->isEnabled());

        s.docs().focus(a);
        QVERIFY(s.action("actMark2")->isChecked());
        QVERIFY(s.action("actMarkJ2")->isEnabled());

        // As the cabinet does it at start-up: markers set without the commands.
        s.docs().focus(b);
        // setBookmark sets mark 7 on row 1 directly on the editor; the timer tick has to bring the
        // check mark, the jump command and bookmarkFlags in line with it.
        s.editor()->setBookmark(7, 1);
        s.form->tmrSetMainTimer();
        QVERIFY(s.action("actMark7")->isChecked());
        QVERIFY(s.action("actMarkJ7")->isEnabled());
        QVERIFY(s.docs().activeChild()->bookmarkFlags[7]);
    }
};

class TestConsoleShell : public QObject {
    Q_OBJECT
private:
    // m_bin holds the recording terminal for the whole class, and m_oldPath lets cleanupTestCase
    // restore PATH.
    QTemporaryDir m_bin;
    QByteArray m_oldPath;

    // What the recording terminal saw: its folder, then its arguments.
    static QStringList recorded(const QString &file)
    {
        // Waits up to 10 s; the script writes a .tmp file and renames it, so a file that exists is
        // complete. Fields are split on NUL because printf ends each with \0, which leaves an
        // empty last field to drop.
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(file); }, 10000))
            return {QStringLiteral("<the terminal was not started>")};
        QStringList fields = QString::fromUtf8(readAll(file)).split(QChar(0));
        if (!fields.isEmpty() && fields.last().isEmpty())
            fields.removeLast();
        return fields;
    }

private slots:
    void initTestCase()
    {
        // A terminal that records its folder and arguments and runs nothing.
        const QString terminal = m_bin.path() + QStringLiteral("/x-terminal-emulator");
        QFile f(terminal);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\0' \"$PWD\" \"$@\" > \"$QUILLON_TERMINAL_RECORD.tmp\"\n"
                "mv \"$QUILLON_TERMINAL_RECORD.tmp\" \"$QUILLON_TERMINAL_RECORD\"\n");
        f.close();
        QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
        m_oldPath = qgetenv("PATH");
        // Placed first on PATH so this x-terminal-emulator is found before any other.
        qputenv("PATH", m_bin.path().toUtf8() + ':' + m_oldPath);
    }

    void cleanupTestCase() { qputenv("PATH", m_oldPath); }

    void pathIsOneArgumentAndNothingRuns()
    {
        Navigation s;
        const QString record = s.path(QStringLiteral("record"));
        qputenv("QUILLON_TERMINAL_RECORD", record.toUtf8());
        // The name holds spaces, quotes, a semicolon, $(...) and backticks.
        const QString name = QStringLiteral("dir x/it's \"q\"; $(touch pwned) `touch pwned2`.txt");
        s.open(name, "text\r\n");
        const QString path = s.activePath();
        s.prompter.pushText(QStringLiteral("cat %F"));
        s.action("actMSDOS")->trigger();

        const QStringList got = recorded(record);
        // Expected: the folder, then -e sh -c with a fixed script, "sh" as $0 and the command
        // words as positional parameters; "$@" runs cat with the path as one argument without
        // parsing it again, after which exec starts the user's shell.
        QCOMPARE(got, (QStringList{QFileInfo(path).absolutePath(), QStringLiteral("-e"), QStringLiteral("sh"),
                                   QStringLiteral("-c"), QStringLiteral("\"$@\"; exec \"${SHELL:-sh}\""),
                                   QStringLiteral("sh"), QStringLiteral("cat"), path}));
        QCOMPARE(s.prompter.askedTexts().size(), 1);
        QCOMPARE(s.prompter.askedTexts()[0].caption, QStringLiteral("MS-DOSでｺﾏﾝﾄﾞを実行"));
        // The substitutions in the name must not have run, so none of their marker files may
        // appear in the document folder, the test folder or the current folder.
        for (const QString &folder : {QFileInfo(path).absolutePath(), s.dir.path(), QDir::currentPath()}) {
            QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/pwned")));
            QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/pwned2")));
        }

        // The answer is offered next time, kept to 255 bytes; cancel runs nothing.
        QFile::remove(record);
        // 200 characters of 3 UTF-8 bytes plus "echo " is 605 bytes; trimming to whole characters
        // within 255 leaves 5 + 83 × 3 = 254, since one more character would make 257.
        const QString longAnswer = QStringLiteral("echo ") + QString(200, u'日');
        s.prompter.pushText(longAnswer);
        s.action("actMSDOS")->trigger();
        // Waits for the second run to finish writing before its record is removed.
        recorded(record);
        QFile::remove(record);
        // std::nullopt cancels the prompt, and 200 ms later no terminal must have written a
        // record.
        s.prompter.pushText(std::nullopt);
        s.action("actMSDOS")->trigger();
        const QString offered = s.prompter.askedTexts().last().defaultText;
        QCOMPARE(offered.toUtf8().size(), 254); // "echo " and 83 whole characters
        QVERIFY(longAnswer.startsWith(offered));
        QTest::qWait(200);
        QVERIFY(!QFileInfo::exists(record));
    }

    void newDocumentRunsAtHomeWithoutAPath()
    {
        Navigation s;
        const QString record = s.path(QStringLiteral("record"));
        qputenv("QUILLON_TERMINAL_RECORD", record.toUtf8());
        s.docs().CreateNewDocument(QStringLiteral("HTML"));
        s.prompter.pushText(QStringLiteral("ls -l"));
        s.action("actMSDOS")->trigger();
        // A document without a path runs in the home folder.
        QCOMPARE(recorded(record).first(), QDir::homePath());
        QFile::remove(record);
        s.open(QStringLiteral("a.txt"));
        s.prompter.pushText(QStringLiteral("wc %F"));
        s.action("actMSDOS")->trigger();
        recorded(record);
        // A remembered command with %F is not offered for a document without a path.
        s.docs().CreateNewDocument(QStringLiteral("HTML"));
        s.prompter.pushText(std::nullopt);
        s.action("actMSDOS")->trigger();
        QCOMPARE(s.prompter.askedTexts().last().defaultText, QString());
    }

    // Before the first answer, a user language's documents offer the language's command.
    void languageCommandIsTheFirstDefault()
    {
        Navigation s;
        // The .lan file maps *.pas to a language and gives its DOS command; SetDialogFilter is
        // called before opening, after which the file is typed Pascal.
        s.write(QStringLiteral("data/language/Pascal.lan"), "[Extention]\r\nText=*.pas;\r\n[DOS]\r\nText=fpc %F\r\n");
        s.shell->SetDialogFilter();
        s.open(QStringLiteral("a.pas"), "begin end.\r\n");
        QCOMPARE(s.docs().activeChild()->fileType, QStringLiteral("Pascal"));
        s.prompter.pushText(std::nullopt);
        s.action("actMSDOS")->trigger();
        QCOMPARE(s.prompter.askedTexts().last().defaultText, QStringLiteral("fpc %F"));
    }
};

class TestMouseJumps : public QObject {
    Q_OBJECT
private slots:
    void doubleClickOpensOnlyWebAndMailAddresses()
    {
        // Both address settings on; Yes to the question opens the http address, and the mail
        // address is opened as a mailto URL.
        Navigation s([](Settings &settings) {
            settings.btnURLCheck = true;
            settings.btnMailCheck = true;
        });
        UrlRecorder urls;
        s.open(QStringLiteral("a.html"),
               "<p>see http://example.org/a and ftp://example.org/f or file:///etc/passwd,\r\n"
               "mail a.b@example.org, mailto:x@example.org?attach=/etc/passwd 日本語です</p>\r\n");
        s.prompter.push(Answer::Yes);
        s.doubleClick(s.at("example.org/a"));
        QCOMPARE(s.prompter.asked().size(), 1);
        // The question holds the address, then CRLF, then the question text.
        QCOMPARE(s.prompter.asked()[0].text, QStringLiteral("http://example.org/a\r\nへジャンプしますか？"));
        QCOMPARE(urls.opened, (QList<QUrl>{QUrl(QStringLiteral("http://example.org/a"))}));

        s.prompter.push(Answer::Yes);
        s.doubleClick(s.at("b@example"));
        QCOMPARE(s.prompter.asked().last().text, QStringLiteral("a.b@example.org\r\nメールを送信しますか？"));
        QCOMPARE(urls.opened.last(), QUrl(QStringLiteral("mailto:a.b@example.org")));

        // ftp, file and a mailto with a query open nothing and ask nothing: the word is selected.
        const qsizetype asked = s.prompter.asked().size();
        for (const QByteArray &what : {QByteArray("ftp://"), QByteArray("file://"), QByteArray("mailto:x")}) {
            s.doubleClick(s.at(what));
            QCOMPARE(s.prompter.asked().size(), asked);
            QCOMPARE(urls.opened.size(), 2);
        }
        // After the three words that open nothing, the last double-click leaves "mailto" selected
        // as an ordinary word.
        QCOMPARE(s.editor()->selectedText(), QByteArray("mailto"));

        // A declined question opens nothing.
        s.prompter.push(Answer::No);
        s.doubleClick(s.at("example.org/a"));
        // No opens nothing: the count stays at the two earlier opens.
        QCOMPARE(urls.opened.size(), 2);

        // A click inside a run of Japanese characters selects the whole run.
        s.doubleClick(s.at("本語"));
        QCOMPARE(s.editor()->selectedText(), QByteArray("日本語"));
    }

    void addressesNeedTheirSetting()
    {
        // With both settings off an address is plain text: no question, nothing opened, the
        // clicked word selected.
        Navigation s([](Settings &settings) {
            settings.btnURLCheck = false;
            settings.btnMailCheck = false;
        });
        UrlRecorder urls;
        s.open(QStringLiteral("a.html"), "<p>see http://example.org/a now</p>\r\n");
        s.doubleClick(s.at("example"));
        QVERIFY(s.prompter.asked().isEmpty());
        QVERIFY(urls.opened.isEmpty());
        QCOMPARE(s.editor()->selectedText(), QByteArray("example"));
    }

    void ctrlClickFollowsLinks()
    {
        Navigation s;
        // other.html has "top" as a grid attribute, as text inside a paragraph and as an anchor
        // name; only the anchor's name="top" may be selected.
        s.write(QStringLiteral("site/other.html"), "<div grid=\"top\">x</div>\r\n<p>name=\"top\"</p>\r\n<a name=\"top\">t</a>\r\n");
        s.write(QStringLiteral("site/sub/c.html"), "<p>c</p>\r\n");
        s.write(QStringLiteral("site/my page.html"), "<p>m</p>\r\n");
        s.write(QStringLiteral("site/pic.png"), "\x89PNG");
        const QByteArray index = "<a href=\"other.html#top\">1</a>\r\n<a href=\"#top\">2</a>\r\n"
                                 "<a href=\"/sub/c.html\">3</a>\r\n<a href='my%20page.html?x=1#'>4</a>\r\n"
                                 "<a href=\"pic.png#top\">5</a>\r\n<a href=\"#none\">6</a>\r\n"
                                 "<p class=\"note\">7</p>\r\n<div grid=\"top\"><h2 id=\"top\">8</h2></div>\r\n";
        s.open(QStringLiteral("site/index.html"), index);
        // Canonical, because activePath is compared with canonical paths.
        const QString site = QFileInfo(s.path(QStringLiteral("site"))).canonicalFilePath();

        s.ctrlClick(s.at("other.html#"));
        QCOMPARE(s.activePath(), site + QStringLiteral("/other.html"));
        QCOMPARE(s.editor()->selectedText(), QByteArray("name=\"top\""));
        // at("<a name", 3) is the "n" of name, so the selection starts at the attribute, not at
        // the tag.
        QCOMPARE(s.editor()->selectionStart(), s.at("<a name", 3));

        // Each link is clicked from index.html, brought back to the front by its path.
        s.docs().MDIFocus(site + QStringLiteral("/index.html"));
        s.ctrlClick(s.at("#top\">2"));
        // In index.html grid="top" comes before id="top", and only the id counts.
        QCOMPARE(s.editor()->selectedText(), QByteArray("id=\"top\""));

        // "/x" is taken from the document's folder, not from the file-system root.
        s.ctrlClick(s.at("/sub/c"));
        QCOMPARE(s.activePath(), site + QStringLiteral("/sub/c.html"));
        s.docs().MDIFocus(site + QStringLiteral("/index.html"));
        // "%20" is decoded to a space, and the query and the empty fragment are dropped.
        s.ctrlClick(s.at("my%20"));
        QCOMPARE(s.activePath(), site + QStringLiteral("/my page.html"));

        // A file the editor does not open: a message, and no fragment searched anywhere.
        s.docs().MDIFocus(site + QStringLiteral("/index.html"));
        // Caret at 0 and no selection afterwards show that no fragment was searched for.
        s.editor()->setCaretPosition(0);
        s.ctrlClick(s.at("pic.png"));
        QCOMPARE(s.prompter.asked().last().text, QStringLiteral("この形式のファイルは処理できません。"));
        QCOMPARE(s.activePath(), site + QStringLiteral("/index.html"));
        QVERIFY(!s.editor()->hasSelection());

        // Nothing matches, a class without a style rule: nothing happens.
        const qsizetype asked = s.prompter.asked().size();
        // Prompt and document counts are taken so the last two clicks can be shown to do nothing.
        const int open = s.docs().documents().size();
        for (const QByteArray &what : {QByteArray("#none"), QByteArray("note")}) {
            s.ctrlClick(s.at(what));
            QVERIFY(!s.editor()->hasSelection());
        }
        QCOMPARE(s.prompter.asked().size(), asked);
        QCOMPARE(s.docs().documents().size(), open);
    }

    void neverSavedDocumentHasNoFolder()
    {
        Navigation s;
        s.write(QStringLiteral("other.html"), "<a name=\"top\">\r\n");
        // The current folder holds other.html, yet neither link opens it, so a document never
        // saved resolves links against no folder at all.
        QDir::setCurrent(s.dir.path());
        s.docs().CreateNewDocument(QStringLiteral("HTML"), "<a href=\"other.html\">x</a>\r\n<a href=\"/other.html\">y</a>\r\n");
        QCOMPARE(s.docs().activeChild()->mode, DocumentMode::Html);
        s.ctrlClick(s.at("other.html"));
        s.ctrlClick(s.at("/other.html"));
        QCOMPARE(s.docs().documents().size(), 1);
    }

    void classAndIdAskTheStyleRuleLocator()
    {
        // Records each query and answers with an empty path and position 3, so the caret moving to
        // 3 proves the hit was used.
        struct Recording : StyleRuleLocator {
            QList<StyleRuleQuery> queries;
            std::optional<StyleRuleHit> locate(const StyleRuleQuery &q) override
            {
                queries << q;
                return StyleRuleHit{QString(), 3};
            }
        } locator;
        Navigation s;
        s.navigation.mouse().hooks().styleRules = &locator;
        s.open(QStringLiteral("a.html"), "<p>x</p>\r\n<DIV id='main' class=\"note wide\">y</DIV>\r\n");
        s.ctrlClick(s.at("note"));
        s.ctrlClick(s.at("main"));
        QCOMPARE(locator.queries.size(), 2);
        // The class query carries the whole attribute value "note wide" and the element name as
        // written, DIV.
        QCOMPARE(locator.queries[0].name, QByteArray("note wide"));
        QCOMPARE(locator.queries[0].element, QByteArray("DIV"));
        QVERIFY(locator.queries[0].isClass);
        QCOMPARE(locator.queries[1].name, QByteArray("main"));
        QVERIFY(!locator.queries[1].isClass);
        QCOMPARE(s.editor()->caretPosition(), 3);
    }

    void ctrlClickFindsScriptDeclarations()
    {
        Navigation s;
        // Perl: "&hello;" is a call and jumps to "sub  hello" with two spaces, passing over "$sub
        // hello", which is a variable.
        s.open(QStringLiteral("a.pl"), "&hello;\r\nprint hello;\r\n$sub hello {}\r\nsub  hello {\r\n}\r\n");
        s.ctrlClick(s.at("ello;"));
        QCOMPARE(s.editor()->caretPosition(), s.at("sub  hello", 0));
        // Without "&" the name is no call: the caret stays where it was clicked.
        const qsizetype plain = s.at("print hello", 7);
        s.ctrlClick(plain);
        QCOMPARE(s.editor()->caretPosition(), plain);

        // PHP: "SHOW(" finds "function &show" despite case and the "&", passing over the $show
        // variable.
        s.open(QStringLiteral("b.php"), "<?php\r\n$show = 1;\r\nSHOW(2);\r\nfunction &show($a) {}\r\n");
        s.ctrlClick(s.at("HOW("));
        QCOMPARE(s.editor()->caretPosition(), s.at("function", 0));
    }

    void rightReleasePastesWhenAsked()
    {
        Navigation s;
        s.open(QStringLiteral("a.txt"), "ab\r\n");
        QApplication::clipboard()->setText(QStringLiteral("X"));
        Editor &e = *s.editor();
        e.setCaretPosition(1);
        // A right release with chkDragCopy off leaves the text alone; with it on, the clipboard is
        // pasted at position 1.
        QTest::mouseRelease(e.view()->viewport(), Qt::RightButton, {}, Navigation::pointOf(e, 1));
        QCOMPARE(e.text(), QByteArray("ab\r\n"));
        s.settings.chkDragCopy = true;
        QTest::mouseRelease(e.view()->viewport(), Qt::RightButton, {}, Navigation::pointOf(e, 1));
        QCOMPARE(e.text(), QByteArray("aXb\r\n"));
    }
};

class TestHelpPage : public QObject {
    Q_OBJECT
private slots:
    void helpOpensThePageAtATopic()
    {
        Navigation s;
        UrlRecorder urls;
        const QString program = s.paths.programFolder();
        QVERIFY(QDir().mkpath(program));
        // Copies the shipped help page into the program folder where helpFilePath looks for it.
        QFile::copy(QStringLiteral(QUILLON_FIXTURES "/../../src/update/shipped/help.html"), helpFilePath(program));
        s.action("actHelp")->trigger();
        QCOMPARE(urls.opened.size(), 1);
        QCOMPARE(urls.opened[0].toLocalFile(), helpFilePath(program));
        // actHelp opens the local file at the contents topic.
        QCOMPARE(urls.opened[0].fragment(), QStringLiteral("contents"));

        // The image plug-in check links to its topic.
        TSusie susie(program);
        auto *link = susie.findChild<QLabel *>(QStringLiteral("lblURL"));
        QVERIFY(link->text().contains(QStringLiteral("help.html#imageplugins")));
        // Emitting linkActivated does what a click on the link does.
        emit link->linkActivated(link->text());
        QCOMPARE(urls.opened.size(), 2);
        QCOMPARE(urls.opened[1].fragment(), QStringLiteral("imageplugins"));

        // A missing page is reported, nothing opened.
        QFile::remove(helpFilePath(program));
        s.action("actHelp")->trigger();
        QCOMPARE(urls.opened.size(), 2);
        QCOMPARE(s.prompter.asked().last().text,
                 QStringLiteral("ﾍﾙﾌﾟﾌｧｲﾙ「") + helpFilePath(program) + QStringLiteral("」が見つかりません。"));
    }

    void everyTopicIsAnAnchor()
    {
        const QByteArray page = sourceHelpPage();
        QSet<QString> ids;
        // The leading whitespace keeps attributes that merely end in "id", such as grid, from
        // counting as anchors.
        static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
        for (const auto &m : id.globalMatch(QString::fromUtf8(page)))
            ids << m.captured(1);
        // The topic of every dialog with help, plus one topic per settings page named setting_ and
        // its key, must be an id in the page.
        QStringList topics{QString::fromLatin1(HelpCommands::ContentsTopic), QString::fromLatin1(TSusie::HelpTopic),
                           QString::fromLatin1(TTemplate::HelpTopic), QString::fromLatin1(TDT::HelpTopic),
                           QString::fromLatin1(TDTDList::HelpTopic)};
        for (const SettingPageEntry &entry : settingPages())
            topics << QStringLiteral("setting_") + QString::fromLatin1(entry.key);
        for (const QString &topic : topics)
            QVERIFY2(ids.contains(topic), qPrintable(topic));
        // Every link inside the page leads to one of its anchors.
        static const QRegularExpression href(QStringLiteral("href=\"#([^\"]+)\""));
        for (const auto &m : href.globalMatch(QString::fromUtf8(page)))
            QVERIFY2(ids.contains(m.captured(1)), qPrintable(m.captured(1)));
    }

    void pageIsCleanHtmlBesideTheProgram()
    {
        const QString source = QStringLiteral(QUILLON_FIXTURES "/../../src/update/shipped/help.html");
        QProcess lint;
        // xmllint parses the page as HTML; any warning on stderr fails the test, and the copy in
        // the build folder must equal the source byte for byte.
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), source});
        QVERIFY(lint.waitForFinished(10000));
        QCOMPARE(lint.readAllStandardError(), QByteArray());
        QCOMPARE(lint.exitCode(), 0);
        QCOMPARE(readAll(QStringLiteral(QUILLON_BUILD_DIR "/bin/help.html")), sourceHelpPage());
    }
};

class TestAboutCommand : public QObject {
    Q_OBJECT
private slots:
    void modalOverTheMainWindowAndEscapeCloses()
    {
        Navigation s;
        QPointer<TAboutBox> seen;
        bool busy = false, modal = false, centred = false;
        QString details, memory;
        // The single shot fires inside the About box's modal loop 100 ms after trigger, records
        // what it sees and presses Escape; trigger returns only after that.
        QTimer::singleShot(100, [&] {
            seen = qobject_cast<TAboutBox *>(QApplication::activeModalWidget());
            if (!seen)
                return;
            busy = BusyGate::instance().isBusy();
            modal = seen->isModal() && seen->parentWidget() == s.form.get();
            details = seen->findChild<QLabel *>(QStringLiteral("lblDetails"))->text();
            memory = seen->findChild<QLabel *>(QStringLiteral("lblMemory"))->text();
            // Centred means within 2 px of the main window's frame centre, x and y offsets summed.
            centred = (seen->geometry().center() - s.form->frameGeometry().center()).manhattanLength() <= 2;
            QTest::keyClick(seen, Qt::Key_Escape);
        });
        s.action("actAbout")->trigger();
        // The QPointer is null only if the box was deleted after closing.
        QVERIFY(seen.isNull()); // closed and deleted
        QVERIFY(busy);
        QVERIFY(modal);
        QVERIFY(centred);
        // The free memory comes from /proc/meminfo, whose size reads as 0 before it is read.
        QVERIFY2(QRegularExpression(QStringLiteral(": [1-9][0-9,]* バイト")).match(memory).hasMatch(), qPrintable(memory));
        QVERIFY(details.contains(QString::fromLatin1(qVersion())));
        QVERIFY(details.contains(QStringLiteral(QSCINTILLA_VERSION_STR)));
        QVERIFY(details.contains(QDir::toNativeSeparators(s.paths.dataFolder())));
        // BusyGate is busy only while the box is up.
        QVERIFY(!BusyGate::instance().isBusy());
    }
};

QUILLON_TEST(TestBookmarks)
QUILLON_TEST(TestConsoleShell)
QUILLON_TEST(TestMouseJumps)
QUILLON_TEST(TestHelpPage)
QUILLON_TEST(TestAboutCommand)
#include "tst_navigation.moc"
