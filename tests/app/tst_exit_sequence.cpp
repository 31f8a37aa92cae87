// The questions about unsaved documents at exit, with scripted answers.
#include "app/exit_sequence.h"
#include "platform/prompter.h"
#include "stand_in_documents.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

// Lets QTest::addColumn and QFETCH carry the list of scripted answers through the data rows;
// without a registered meta-type the answers column cannot be declared.
Q_DECLARE_METATYPE(QList<quillon::Answer>)

class TestExitSequence : public QObject {
    Q_OBJECT
private:
    // Three modified saved documents a, b, c (c is last, asked first).
    static void addThreeModified(StandInDocuments &docs, bool bFails = false)
    {
        docs.add({QStringLiteral("/w/a.html"), false, true});
        // Only b can be given a failing save, so a failed save always comes at the second
        // question, after c has been saved and before a is reached.
        docs.add({QStringLiteral("/w/b.html"), false, true, bFails});
        docs.add({QStringLiteral("/w/c.html"), false, true});
    }

private slots:
    // Each row gives the scripted answers, whether b's save fails, the expected result of run, the
    // number of prompts, the paths saved in order and the paths that must stay open. Saving goes
    // c, b, a because the last added document is asked first.
    void closeWalk_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("bSaveFails");
        QTest::addColumn<bool>("mayExit");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("stillOpen");

        QTest::newRow("yes to all at the first saves all without more questions")
            << QList<Answer>{Answer::YesToAll} << false << true << 1
            << QStringList{"/w/c.html", "/w/b.html", "/w/a.html"} << QStringList{};
        QTest::newRow("no to all discards the rest")
            << QList<Answer>{Answer::Yes, Answer::NoToAll} << false << true << 2
            << QStringList{"/w/c.html"} << QStringList{};
        // No lets c go unsaved, and Cancel at b stops the walk there, so nothing is saved and exit
        // is refused.
        QTest::newRow("cancel at the second keeps the second and first open")
            << QList<Answer>{Answer::No, Answer::Cancel} << false << false << 2
            << QStringList{} << QStringList{"/w/a.html", "/w/b.html"};
        // YesToAll saves c, then b's save is attempted and logged before it fails, so b still
        // appears in the saved list; the error prompt is the second question and a is never
        // reached.
        QTest::newRow("a failed save keeps the program and the document open")
            << QList<Answer>{Answer::YesToAll} << true << false << 2 // the save question and the error
            << QStringList{"/w/c.html", "/w/b.html"} << QStringList{"/w/a.html", "/w/b.html"};
    }
    // run(false, ...) is the close walk, which asks about each modified document in turn; lint is
    // passed by reference and stays false, so the question of lintRunningAsksFirst is not asked.
    void closeWalk()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, bSaveFails);
        QFETCH(bool, mayExit);
        QFETCH(int, questions);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, stillOpen);

        StandInDocuments docs;
        addThreeModified(docs, bSaveFails);
        ScriptedPrompter prompter(answers);
        bool lint = false;
        QCOMPARE(ExitSequence(docs, prompter).run(false, lint), mayExit);
        QCOMPARE(prompter.asked().size(), questions);
        // Every row starts with c, the last added document.
        QCOMPARE(prompter.asked().first().text, QStringLiteral("「/w/c.html」は変更されています。保存しますか？"));
        // Every save attempt is logged as "save <path>", failed ones included; mid(5) drops the
        // five characters of "save " to leave the path.
        QStringList savedNow;
        for (const QString &line : docs.log)
            if (line.startsWith(QLatin1String("save ")))
                savedNow << line.mid(5);
        QCOMPARE(savedNow, saved);
        for (const QString &name : stillOpen)
            QVERIFY2(docs.isOpen(name), qPrintable(name));
        if (bSaveFails) {
            QCOMPARE(prompter.asked().last().kind, PromptKind::Error);
            // documents().at(1) is b, and its failed save must leave it modified.
            QVERIFY(docs.isModified(docs.documents().at(1)));
        }
    }

    void closeWalkNewDocument()
    {
        StandInDocuments docs;
        docs.add({QStringLiteral("/w/a.html"), false, false});
        docs.add({QStringLiteral("Nontitle1 >> [ HTML ]"), true, false});
        // The queued name answers the save dialog for the new document; the second half queues
        // none, and the walk then treats the dialog as cancelled.
        docs.saveNames << QStringLiteral("/w/new.html");
        QStringList recent;
        ScriptedPrompter prompter({Answer::Yes});
        bool lint = false;
        // The first hook receives each path a new document was saved under; the second hook is
        // left empty in the close walk.
        QVERIFY(ExitSequence(docs, prompter, {[&](const QString &p) { recent << p; }, {}}).run(false, lint));
        QCOMPARE(prompter.asked().first().text, QStringLiteral("「Nontitle1 >> [ HTML ]」は新規ファイルです。保存しますか？"));
        QCOMPARE(recent, QStringList{QStringLiteral("/w/new.html")});
        // The unmodified saved document is left open and never asked about.
        QCOMPARE(prompter.asked().size(), 1);
        QVERIFY(docs.isOpen(QStringLiteral("/w/a.html")));

        // Cancelling the save dialog keeps the program open.
        StandInDocuments again;
        // A new document that is also modified still goes through the save dialog; with no name
        // queued, Yes ends in a cancelled dialog and run returns false.
        again.add({QStringLiteral("Nontitle2 >> [ Text ]"), true, true});
        ScriptedPrompter yes({Answer::Yes});
        QVERIFY(!ExitSequence(again, yes).run(false, lint));
        QVERIFY(again.isOpen(QStringLiteral("Nontitle2 >> [ Text ]")));
    }

    // run(true, ...) is the restore walk: one question covers all modified documents, and the
    // second hook, which writes the restore data, is called only in the rows where exit may go on.
    void restoreWalk_data()
    {
        QTest::addColumn<bool>("withNew");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("mayExit");
        QTest::addColumn<bool>("restoreWritten");
        // With a new document the single prompt is the warning; nothing is saved and no restore
        // data is written.
        QTest::newRow("a new document stops exit with a warning") << true << QList<Answer>{} << false << false;
        // Yes saves every modified document and No leaves them unsaved, yet both write the restore
        // data; Cancel writes nothing and refuses exit.
        QTest::newRow("modified, save all now") << false << QList<Answer>{Answer::Yes} << true << true;
        QTest::newRow("modified, go on without saving") << false << QList<Answer>{Answer::No} << true << true;
        QTest::newRow("modified, cancel") << false << QList<Answer>{Answer::Cancel} << false << false;
    }
    void restoreWalk()
    {
        QFETCH(bool, withNew);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, mayExit);
        QFETCH(bool, restoreWritten);
        StandInDocuments docs;
        addThreeModified(docs);
        // An unmodified document, whose save would fail (read-only), is never written.
        docs.add({QStringLiteral("/w/readonly.html"), false, false, true});
        if (withNew)
            docs.add({QStringLiteral("Nontitle1 >> [ HTML ]"), true, false});
        ScriptedPrompter prompter(answers);
        bool written = false;
        bool lint = false;
        QCOMPARE(ExitSequence(docs, prompter, {{}, [&] { written = true; }}).run(true, lint), mayExit);
        QCOMPARE(written, restoreWritten);
        QCOMPARE(prompter.asked().size(), 1);
        if (withNew)
            QCOMPARE(prompter.asked().first().text,
                     QStringLiteral("新規ファイルがあります。次回起動時に復元するためには一度保存して下さい。"));
        // a's save logged exactly once is taken as proof that the whole set was saved.
        const bool savedAll = docs.log.count(QStringLiteral("save /w/a.html")) == 1;
        QCOMPARE(savedAll, !answers.isEmpty() && answers.first() == Answer::Yes);
        QVERIFY(!docs.log.contains(QStringLiteral("save /w/readonly.html")));
        // Nothing is closed by the restore walk: the windows go with the program.
        QCOMPARE(docs.documents().size(), withNew ? 5 : 4);
    }

    // No documents are open, so the only prompt is the lint question: Cancel keeps lint set and
    // refuses exit, Yes clears it and lets run return true.
    void lintRunningAsksFirst()
    {
        StandInDocuments docs;
        ScriptedPrompter cancel({Answer::Cancel});
        bool lint = true;
        QVERIFY(!ExitSequence(docs, cancel).run(false, lint));
        QVERIFY(lint);
        ScriptedPrompter yes({Answer::Yes});
        QVERIFY(ExitSequence(docs, yes).run(false, lint));
        QVERIFY(!lint);
        QCOMPARE(yes.asked().first().text, QStringLiteral("文法をチェック中ですが強制的に終了しますか？"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QUILLON_TEST(TestExitSequence)
#include "tst_exit_sequence.moc"
