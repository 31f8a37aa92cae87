// Files changed, replaced, moved or deleted by other processes while they are open, saving over
// such changes, and Save As onto a file another window holds; real files and real processes.
#include "app/document_shell.h"
#include "app/main_form.h"
#include "windows/mdi_child.h"
#include "editor/editor.h"
#include "encoding/text_codec.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"

#include <Qsci/qsciscintilla.h>

#include <QProcess>
#include <QtTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

// Registering Answer lets the data tables below hold it as a column type.
Q_DECLARE_METATYPE(quillon::Answer)

namespace {

// Runs a shell command in another process with the file as $1 and the scratch folder as $2.
void other(const QString &script, const QString &file, const QString &folder)
{
    // With sh -c, the word after the script becomes $0, so the file is $1 and the folder is $2;
    // execute blocks until the process ends, and any exit code other than 0 fails the test.
    QCOMPARE(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), file, folder}), 0);
}

// Rewrite truncates and rewrites the same file, so the watched inode stays the same.
const char *const Rewrite = R"(printf 'other\r\nprogram\r\n' > "$1")";
// Write beside, then rename over: the file gets a new inode.
const char *const Replace = R"(printf 'renamed\r\nover\r\n' > "$2/tmp.new" && mv "$2/tmp.new" "$1")";
// Remove and MoveAway both make the watched path vanish; MoveAway keeps the bytes in the scratch
// folder as moved.txt.
const char *const Remove = R"(rm "$1")";
const char *const MoveAway = R"(mv "$1" "$2/moved.txt")";

// The question continues past this text, so it is matched as a prefix and never compared whole.
QString changedQuestion() { return QStringLiteral("ファイルが他のアプリケーションで変更されています。"); }

// Counts only questions that begin with start, so warnings or errors asked in the same test do not
// add to the count.
int questionsStartingWith(const ScriptedPrompter &prompter, const QString &start)
{
    int n = 0;
    for (const Question &q : prompter.asked())
        n += q.text.startsWith(start) ? 1 : 0;
    return n;
}

} // namespace

// Each slot builds a fresh Shell with its own scratch folder and scripted prompter, and it checks
// the answers it queued against the questions the prompter recorded.
class TestFileWatch : public QObject {
    Q_OBJECT
private slots:
    void unmodifiedDocumentIsReadAgain_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("expected");
        // The two rows differ only in whether the file keeps its inode or gets a new one through
        // the rename.
        QTest::newRow("rewritten in place") << QString::fromLatin1(Rewrite) << QByteArray("other\r\nprogram\r\n");
        QTest::newRow("replaced by a rename") << QString::fromLatin1(Replace) << QByteArray("renamed\r\nover\r\n");
    }
    void unmodifiedDocumentIsReadAgain()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, expected);
        Shell s;
        const QString p = s.write(QStringLiteral("w.txt"), "first\r\nsecond\r\nthird\r\n");
        s.shell->opener().FileOpen(p);
        Editor *editor = s.editor();
        // The caret at byte 8 falls inside the second line, after first plus CRLF, and bookmark 3
        // sits on row 1; both are set before the change so the test can show that the reread keeps
        // them.
        editor->setCaretPosition(8);
        editor->setBookmark(3, 1);

        other(script, p, s.dir.path());
        // Outside changes arrive through the watcher after some delay, so the comparison is
        // retried until it holds or times out.
        QTRY_COMPARE(editor->text(), expected);
        QVERIFY(!editor->isModified());
        QCOMPARE(editor->caretPosition(), 8);
        QCOMPARE(editor->bookmarkRow(3), 1);
        // An unmodified document is read again without any question; only a status note naming the
        // path reports it.
        QVERIFY(s.prompter.asked().isEmpty());
        QVERIFY(s.notes.text().endsWith(p));

        // Watched again after the replacement: a second change is seen as well.
        other(QStringLiteral(R"(printf 'again\r\n' > "$2/tmp2" && mv "$2/tmp2" "$1")"), p, s.dir.path());
        QTRY_COMPARE(editor->text(), QByteArray("again\r\n"));

        // Our own save is no outside change.
        s.edit("mine\r\n");
        // The waits and the window activation give any pending file notice or activation check
        // time to run before the test confirms that its own save raised nothing.
        QVERIFY(s.files().actSave());
        QTest::qWait(400);
        s.form->activateWindow();
        QTest::qWait(400);
        QCOMPARE(editor->text(), QByteArray("mine\r\n"));
        QVERIFY(s.prompter.asked().isEmpty());
    }

    void settingTurnsTheReadIntoAQuestion()
    {
        // This constructor form lets a test change settings before the shell starts; here
        // automatic rereading is off.
        Shell s([](Settings &settings) { settings.chkAutoReload = false; });
        const QString p = s.write(QStringLiteral("q.txt"), "one\r\n");
        s.shell->opener().FileOpen(p);
        // The answer is queued before the change, because the question is asked as soon as the
        // watcher reports it.
        s.prompter.push(Answer::No);
        other(QString::fromLatin1(Rewrite), p, s.dir.path());
        QTRY_COMPARE(questionsStartingWith(s.prompter, changedQuestion()), 1);
        QCOMPARE(s.editor()->text(), QByteArray("one\r\n"));
        // With automatic rereading off, the question offers exactly two choices.
        QCOMPARE(s.prompter.asked().first().labels.size(), 2);
    }

    void modifiedDocumentAsks_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<QByteArray>("expected");
        // Every row has typed text in the editor, so each change leads to a question whatever the
        // script does; the reload column is the scripted answer.
        QTest::newRow("rewritten, read again") << QString::fromLatin1(Rewrite) << true << QByteArray("other\r\nprogram\r\n");
        QTest::newRow("rewritten, kept") << QString::fromLatin1(Rewrite) << false << QByteArray("typed\r\n");
        QTest::newRow("replaced, read again") << QString::fromLatin1(Replace) << true << QByteArray("renamed\r\nover\r\n");
        QTest::newRow("replaced, kept") << QString::fromLatin1(Replace) << false << QByteArray("typed\r\n");
    }
    void modifiedDocumentAsks()
    {
        QFETCH(QString, script);
        QFETCH(bool, reload);
        QFETCH(QByteArray, expected);
        Shell s;
        const QString p = s.write(QStringLiteral("m.txt"), "original\r\n");
        s.shell->opener().FileOpen(p);
        s.edit("typed\r\n");
        s.prompter.push(reload ? Answer::Yes : Answer::No);
        other(script, p, s.dir.path());
        QTRY_COMPARE(questionsStartingWith(s.prompter, changedQuestion()), 1);
        QCOMPARE(s.editor()->text(), expected);
        // Reading again clears the modified flag, while keeping the typed text leaves it set.
        QCOMPARE(s.editor()->isModified(), !reload);
        // Asked once: activating the window again does not repeat the question.
        s.form->activateWindow();
        QTest::qWait(400);
        QCOMPARE(s.prompter.asked().size(), 1);
        if (reload)
            return;
        // Keeping mine: the save asks before it overwrites the other program's file.
        const QByteArray theirs = readAll(p);
        s.prompter.push(Answer::No);
        QVERIFY(!s.files().actSave());
        QCOMPARE(readAll(p), theirs);
        QVERIFY(s.editor()->isModified());
        s.prompter.push(Answer::Yes);
        QVERIFY(s.files().actSave());
        QCOMPARE(readAll(p), QByteArray("typed\r\n"));
        // Three questions in all: one when the change was noticed and one for each of the two save
        // attempts.
        QCOMPARE(questionsStartingWith(s.prompter, changedQuestion()), 3);
    }

    void saveAsksWhenTheFileChangedSinceItWasRead_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("overwrite") << Answer::Yes << QByteArray("mine");
        QTest::newRow("leave theirs") << Answer::No << QByteArray("other\r\nprogram\r\n");
    }
    void saveAsksWhenTheFileChangedSinceItWasRead()
    {
        QFETCH(Answer, answer);
        QFETCH(QByteArray, expected);
        Shell s;
        const QString p = s.write(QStringLiteral("s.txt"), "read");
        s.shell->opener().FileOpen(p);
        s.edit("mine");
        // Changed and saved before any notice arrives: the save itself must notice.
        other(QString::fromLatin1(Rewrite), p, s.dir.path());
        s.prompter.push(answer);
        // The save succeeds only when the answer allows the overwrite, and then the file holds the
        // typed text without a line end.
        QCOMPARE(s.files().actSave(), answer == Answer::Yes);
        QCOMPARE(readAll(p), expected);
        // The save asks exactly one question, and it is the changed-file question.
        QCOMPARE(s.prompter.asked().size(), 1);
        QVERIFY(s.prompter.asked().first().text.startsWith(changedQuestion()));
    }

    void vanishedFileKeepsTheDocumentModified_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("modified");
        // Each script runs both with and without edits, and both cases expect the document to end
        // up modified.
        QTest::newRow("deleted, unmodified") << QString::fromLatin1(Remove) << false;
        QTest::newRow("deleted, modified") << QString::fromLatin1(Remove) << true;
        QTest::newRow("moved away, unmodified") << QString::fromLatin1(MoveAway) << false;
        QTest::newRow("moved away, modified") << QString::fromLatin1(MoveAway) << true;
    }
    void vanishedFileKeepsTheDocumentModified()
    {
        QFETCH(QString, script);
        QFETCH(bool, modified);
        Shell s;
        const QString p = s.write(QStringLiteral("v.txt"), "kept\r\n");
        s.shell->opener().FileOpen(p);
        if (modified)
            s.edit("typed\r\n");
        const QByteArray text = s.editor()->text();
        other(script, p, s.dir.path());
        // A vanished file gets a warning that names its path instead of the changed-file question.
        QTRY_COMPARE(s.prompter.asked().size(), 1);
        QCOMPARE(s.prompter.asked().first().kind, PromptKind::Warning);
        QVERIFY(s.prompter.asked().first().text.contains(p));
        // Even a document with no edits becomes modified, and its text stays as it was before the
        // file vanished.
        QVERIFY(s.editor()->isModified());
        QCOMPARE(s.editor()->text(), text);
        s.form->activateWindow();
        QTest::qWait(400);
        QCOMPARE(s.prompter.asked().size(), 1); // said once

        // Saving asks before the file is made again.
        s.prompter.push(Answer::No);
        QVERIFY(!s.files().actSave());
        // Answering No leaves the path absent, so the save did not recreate the file.
        QVERIFY(!QFileInfo::exists(p));
        s.prompter.push(Answer::Yes);
        QVERIFY(s.files().actSave());
        // Answering Yes writes the editor's text back to the old path and clears the modified
        // flag.
        QCOMPARE(readAll(p), text);
        QVERIFY(!s.editor()->isModified());
    }

    void saveAsOntoAnOpenFile_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("close the other window") << Answer::Yes;
        QTest::newRow("cancel") << Answer::Cancel;
    }
    void saveAsOntoAnOpenFile()
    {
        QFETCH(Answer, answer);
        Shell s;
        const QString a = s.write(QStringLiteral("a.txt"), "a");
        const QString b = s.write(QStringLiteral("b.html"), "<p>b</p>");
        s.shell->opener().FileOpen(b);
        s.shell->opener().FileOpen(a);
        // a.txt was opened last, so its window is the active one.
        const DocId docA = s.docs().activeDocument();
        s.edit("<p>from a</p>");
        // saveNames supplies the name the save dialog returns, here b.html, which another window
        // already holds.
        s.saveNames << b;
        s.prompter.push(answer);
        // saveAs reports success only on Yes, and the question always names the file the other
        // window holds.
        QCOMPARE(s.files().saveAs(docA), answer == Answer::Yes);
        QVERIFY(s.prompter.asked().first().text.contains(b));
        if (answer != Answer::Yes) {
            QCOMPARE(s.docs().documents().size(), 2);
            QCOMPARE(readAll(b), QByteArray("<p>b</p>"));
            return;
        }
        // One window for the file, and it carries everything its new name implies.
        QCOMPARE(s.docs().documents(), QList<DocId>{docA});
        // The surviving window now lists b.html, and its extension sets the file type to html, the
        // HTML mode, the label in status panel 4, a writable editor and a lexer.
        QCOMPARE(s.docs().openFileList(), QStringList{b});
        QCOMPARE(readAll(b), QByteArray("<p>from a</p>"));
        TMDIChild *c = s.docs().child(docA);
        QCOMPARE(c->fileType, QStringLiteral("html"));
        QCOMPARE(s.docs().mode(), DocumentMode::Html);
        QCOMPARE(s.panel(4), QStringLiteral("HTML"));
        QVERIFY(!c->Editor1()->isReadOnly());
        QVERIFY(c->Editor1()->view()->lexer());
    }

    void exportOntoAnOpenFileAsksFirst()
    {
        Shell s;
        const QString a = s.write(QStringLiteral("a.txt"), "a");
        const QString b = s.write(QStringLiteral("b.txt"), "b");
        s.shell->opener().FileOpen(b);
        s.shell->opener().FileOpen(a);
        // The export hook returns a Save As with the initial choices unchanged, so the export goes
        // straight to the save name without showing its dialog.
        s.files().hooks().exportDialog = [](const QString &, const ExportChoices &initial, const auto &) {
            return ExportRequest{ExportAction::SaveAs, initial};
        };
        s.saveNames << b;
        // Cancelling the question about the open file leaves both windows and the contents of
        // b.txt untouched.
        s.prompter.push(Answer::Cancel);
        QVERIFY(!s.files().actExport());
        QCOMPARE(s.docs().documents().size(), 2);
        QCOMPARE(readAll(b), QByteArray("b"));
    }

    void readingAgainRefreshesTheCodeLabels()
    {
        Shell s;
        const QString p = s.write(QStringLiteral("l.txt"), "plain\r\n");
        s.shell->opener().FileOpen(p);
        // Panel 6 shows the label of the encoding in the active child's Tag.
        const QString before = s.panel(6);
        QCOMPARE(before, EncodingLabel(s.docs().activeChild()->Tag));
        // The watcher would read it as well; the command must do it on its own.
        s.settings.chkAutoReload = false;
        s.prompter.push(Answer::No);
        // The new content starts with a UTF-8 byte order mark and holds non-ASCII bytes, so its
        // encoding label must differ from the one of the plain ASCII text first read.
        s.write(QStringLiteral("l.txt"), QByteArray("\xEF\xBB\xBF") + "bom \xE3\x81\x82\r\n");
        s.files().actFileReload();
        QVERIFY(s.panel(6) != before);
        QCOMPARE(s.panel(6), EncodingLabel(s.docs().activeChild()->Tag));
    }

    void openingAFolderOpensNothing()
    {
        Shell s;
        // A folder named like a page tests that the open goes by what is on disk and not by the
        // extension.
        QDir().mkpath(s.path(QStringLiteral("folder.html")));
        s.shell->opener().FileOpen(s.path(QStringLiteral("folder.html")));
        QVERIFY(s.docs().documents().isEmpty());
        // Opening the folder asks exactly one error question, creates no document and adds nothing
        // to the recent files.
        QCOMPARE(s.prompter.asked().size(), 1);
        QCOMPARE(s.prompter.asked().first().kind, PromptKind::Error);
        QVERIFY(s.recent().isEmpty());
    }
};

QUILLON_TEST(TestFileWatch)
#include "tst_file_watch.moc"
