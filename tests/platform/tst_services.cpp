// The small shared services: status notes, the busy gate, the action registry, the prompter.
#include "platform/action_registry.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"

#include <QSignalSpy>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void statusNoteFirstStaysLongerThanLater()
    {
        StatusNotes notes;
        QSignalSpy changed(&notes, &StatusNotes::textChanged);
        notes.FTPNews(QStringLiteral("Starting Time : 12 ms"));
        QCOMPARE(notes.text(), QStringLiteral("Starting Time : 12 ms"));
        QVERIFY(notes.tmrblank().isActive());
        QCOMPARE(notes.tmrblank().interval(), 2000);

        notes.tmrblankTimer();
        QVERIFY(notes.text().isEmpty());
        QVERIFY(!notes.tmrblank().isActive());

        notes.FTPNews(QStringLiteral("上書き保存 : a.html"));
        QCOMPARE(notes.tmrblank().interval(), 1000);
        QCOMPARE(changed.count(), 3);
    }

    void statusNoteClearsThroughRealTimer()
    {
        StatusNotes notes;
        notes.FTPNews(QStringLiteral("x"));
        QTRY_VERIFY_WITH_TIMEOUT(notes.text().isEmpty(), 10000);
    }

    void busyGateQueuesWhileHeldAndRunsInOrder()
    {
        BusyGate &gate = BusyGate::instance();
        QStringList ran;
        {
            auto hold = gate.hold();
            gate.run([&] { ran << QStringLiteral("a"); });
            gate.run([&] { ran << QStringLiteral("b"); });
            QVERIFY(ran.isEmpty());
            QCOMPARE(gate.pending(), 2);
        }
        QVERIFY(ran.isEmpty()); // drained from the event loop, not inside the releasing code
        QTRY_COMPARE(ran, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        gate.run([&] { ran << QStringLiteral("c"); });
        QCOMPARE(ran.size(), 3);
    }

    void busyGateHeldByScriptedQuestion()
    {
        ScriptedPrompter prompter({Answer::Yes});
        ScopedPrompter scope(prompter);
        QObject context;   // the work below dies with this test
        bool ranDuringQuestion = false;
        bool ran = false;
        prompter.onAsk = [&](const Question &) {
            BusyGate::instance().run(&context, [&] { ran = true; });
            ranDuringQuestion = ran;
        };
        QCOMPARE(Prompter::current().ask(PromptKind::Confirmation, QStringLiteral("q"), Answer::Yes | Answer::No),
                 Answer::Yes);
        QVERIFY(!ranDuringQuestion);
        QTRY_VERIFY(ran);
        QCOMPARE(prompter.asked().size(), 1);
        // An empty script answers Cancel where Cancel is offered, never hangs.
        prompter.onAsk = nullptr;
        QCOMPARE(Prompter::current().ask(PromptKind::Warning, QStringLiteral("q"), Answer::Yes | Answer::Cancel),
                 Answer::Cancel);
        QCOMPARE(BusyGate::instance().pending(), 0);
    }

    void busyGateDropsWorkWhoseContextIsGone()
    {
        BusyGate &gate = BusyGate::instance();
        QStringList ran;
        QSignalSpy drained(&gate, &BusyGate::drained);
        QObject kept;
        {
            auto hold = gate.hold();
            auto *gone = new QObject;
            QObject scoped;
            gate.run(gone, [&ran, gone] { ran << gone->objectName(); });
            gate.run(&kept, [&ran] { ran << QStringLiteral("kept"); });
            gate.run(&scoped, [&ran] { ran << QStringLiteral("scoped"); });
            gate.run([&ran] { ran << QStringLiteral("plain"); });
            QCOMPARE(gate.pending(), 4);
            delete gone;
            // `scoped` goes too, before the hold ends.
        }
        QTRY_COMPARE(drained.count(), 1);
        QCOMPARE(ran, (QStringList{QStringLiteral("kept"), QStringLiteral("plain")}));
        QCOMPARE(gate.pending(), 0);
        // With the gate free, work with a live context runs at once.
        QObject live;
        gate.run(&live, [&ran] { ran << QStringLiteral("now"); });
        QCOMPARE(ran.last(), QStringLiteral("now"));
    }

    void actionLevels_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<bool>>("enabledAtLevels"); // levels 0..3
        QTest::newRow("tag 0") << 0 << "actOpen" << QList<bool>{true, true, true, true};
        QTest::newRow("caret option -2") << -2 << "actCaret2" << QList<bool>{true, true, true, true};
        QTest::newRow("tag 1") << 1 << "actSave" << QList<bool>{false, true, true, false};
        QTest::newRow("tag 2") << 2 << "actInsTable" << QList<bool>{false, false, true, false};
        QTest::newRow("tag 2 preview action") << 2 << "actMDI_PREVIEW" << QList<bool>{false, false, true, true};
        QTest::newRow("always 99") << 99 << "actAbout" << QList<bool>{true, true, true, true};
    }
    void actionLevels()
    {
        QFETCH(int, tag);
        QFETCH(QString, name);
        QFETCH(QList<bool>, enabledAtLevels);
        ActionRegistry registry;
        QAction *action = registry.add(name, QStringLiteral("x"), tag);
        QCOMPARE(registry.find(name), action);
        QCOMPARE(registry.add(name, QStringLiteral("y"), tag), action);
        for (int level = 0; level < 4; ++level) {
            registry.SetMainMenu(level);
            QCOMPARE(action->isEnabled(), enabledAtLevels[level]);
        }
    }
};

QUILLON_TEST(TestServices)
#include "tst_services.moc"
