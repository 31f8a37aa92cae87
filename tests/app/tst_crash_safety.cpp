// A kill or a logout loses nothing typed: recovery snapshots written by a real process that is then
// killed come back at the next start, and SIGTERM ends the real editor in order.
#include "app/crash_safety.h"
#include "app/document_shell.h"
#include "app/main_form.h"
#include "editor/editor.h"
#include "encoding/text_codec.h"
#include "files/recovery_store.h"
#include "files/restore_list.h"
#include "platform/app_paths.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "windows/mdi_child.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#include "test_helpers.h"
#include "test_registry.h"

using namespace quillon;

namespace {

void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A runtime and a data folder of their own, shared by the processes of one test.
struct Folders {
    QTemporaryDir dir;
    QString runtime() const { return dir.path() + QStringLiteral("/run"); }
    QString data() const { return dir.path() + QStringLiteral("/data/"); }
    Folders()
    {
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(data());
        QFile(data() + QStringLiteral("ignore.dat")).open(QIODevice::WriteOnly); // no splash
    }
    QProcess *start(const QString &program, const QStringList &args, QObject *parent) const
    {
        auto *p = new QProcess(parent);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("QUILLON_DATA_DIR"), data());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir.path());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program, args);
        return p;
    }
};

// The editor's shell over an existing data folder, started the way the program starts it.
struct Restart {
    AppPaths paths;
    StatusNotes notes;
    Settings settings;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<DocumentShell> shell;
    std::unique_ptr<CrashSafety> safety;

    Restart(const QString &data, Prompter &prompter)
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("QUILLON_DATA_DIR"), data);
        paths = AppPaths::resolve(data + QStringLiteral("../program"), env);
        settings = SetValue(paths.dataFolder());
        form = std::make_unique<TMainForm>(ShellContext{paths, &prompter, &notes, nullptr, nullptr, &settings});
        shell = std::make_unique<DocumentShell>(*form);
        safety = std::make_unique<CrashSafety>(*form, *shell);
        QString error;
        form->FormCreate(&error);
        form->show();
        form->tmrSetMainTimer();
    }
    ~Restart()
    {
        safety.reset();
        shell.reset();
    }
};

} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT
private slots:
    // Typed into a saved CP932 file and a new document, killed with SIGKILL once both snapshots
    // are on disk; the next start offers both back, byte for byte, as modified documents, and the
    // restored file saves in its own encoding.
    void killedEditorGivesTypedTextsBack()
    {
        Folders box;
        const QString file = box.dir.path() + QStringLiteral("/doc.html");
        const QByteArray original("<p>\x93\xfa\x96\x7b\x8c\xea</p>\r\n"); // 日本語 in CP932
        putFile(file, original);
        const DecodedText before = RecognizeAndDecode(original);
        const QString typed = QStringLiteral("typed 入力 text ");

        QProcess *typist = box.start(QStringLiteral(QUILLON_RECOVERY_TYPIST), {file, typed}, this);
        QVERIFY(typist->waitForStarted());
        QByteArray said;
        QTRY_VERIFY2_WITH_TIMEOUT((said += typist->readAllStandardOutput()).contains("ready"),
                                  qPrintable(QString::fromUtf8(said) + QDir(box.data() + QStringLiteral("recovery")).entryList(QDir::Files).join(u' ')),
                                  30000);
        const QString killedRun = QString::number(typist->processId()) + u'-';
        ::kill(pid_t(typist->processId()), SIGKILL);
        QVERIFY(typist->waitForFinished(10000));
        QCOMPARE(typist->exitStatus(), QProcess::CrashExit);

        ScriptedPrompter prompter({Answer::Yes});
        Restart again(box.data(), prompter);
        QCOMPARE(prompter.asked().size(), 1);
        QVERIFY(prompter.asked().first().text.contains(file));
        QVERIFY(prompter.asked().first().text.contains(QStringLiteral("Nontitle")));
        DocumentWindows &windows = again.shell->windows();
        QCOMPARE(windows.documents().size(), 2);

        const QByteArray typedUtf8 = typed.toUtf8();
        TMDIChild *restored = windows.child(windows.find(file));
        QVERIFY(restored);
        QCOMPARE(restored->Editor1()->text(), typedUtf8 + before.text);
        QVERIFY(restored->Editor1()->isModified());
        QCOMPARE(restored->Tag, before.encodingCode);
        TMDIChild *fresh = nullptr;
        for (DocId doc : windows.documents())
            if (windows.isNew(doc))
                fresh = windows.child(doc);
        QVERIFY(fresh);
        QCOMPARE(fresh->Editor1()->text(), typedUtf8);
        QVERIFY(fresh->Editor1()->isModified());
        // The old snapshots are gone; the restored texts are kept again by this run.
        for (const QString &name : QDir(box.data() + QStringLiteral("recovery")).entryList(QDir::Files))
            QVERIFY2(!name.startsWith(killedRun), qPrintable(name));

        QVERIFY(bool(windows.save(restored->id(), file)));
        const DecodedText after = RecognizeAndDecode(quillon::test::readAll(file));
        QCOMPARE(after.text, typedUtf8 + before.text);
        QCOMPARE(after.encodingCode, before.encodingCode);
    }

    // Discarding empties the recovery folder and opens nothing.
    void discardedTextsAreGone()
    {
        Folders box;
        RecoveryEntry entry;
        entry.key = QStringLiteral("1-1");
        entry.path = QStringLiteral("Nontitle1 >> [ HTML ]");
        entry.isNew = true;
        entry.text = "lost";
        QVERIFY(RecoveryStore(box.data() + QStringLiteral("recovery")).write(entry));
        ScriptedPrompter prompter({Answer::No});
        Restart again(box.data(), prompter);
        QCOMPARE(prompter.asked().size(), 1);
        QVERIFY(again.shell->windows().documents().isEmpty());
        QVERIFY(QDir(box.data() + QStringLiteral("recovery")).entryList({QStringLiteral("*.snap")}, QDir::Files).isEmpty());
    }

    // The real editor ended by SIGTERM or SIGHUP: a normal exit, with the session written
    // (restore.dat and cabinet.ini) and the window placement kept, though nothing asked.
    void signalEndsTheEditorInOrder_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void signalEndsTheEditorInOrder()
    {
        QFETCH(int, signalNumber);
        Folders box;
        putFile(box.data() + QStringLiteral("setting.ini"),
                "[chkRestore]\r\nChecked=1\r\n[chkMemoryCursorPos]\r\nChecked=1\r\n");
        const QString file = box.dir.path() + QStringLiteral("/page.html");
        putFile(file, "<p>x</p>\r\n");
        const QString restore = box.data() + QStringLiteral("restore.dat");
        const QString cabinet = box.data() + QStringLiteral("cabinet.ini");
        QProcess *editor = box.start(QStringLiteral(QUILLON_BIN_DIR "/quillon"), {file}, this);
        QVERIFY(editor->waitForStarted());
        // Opening the file already rewrites the session files.
        QTRY_VERIFY_WITH_TIMEOUT(quillon::test::readAll(restore).contains(file.toUtf8()), 30000);
        QVERIFY(QFile::remove(restore));
        QVERIFY(QFile::remove(cabinet) || !QFileInfo::exists(cabinet));

        ::kill(pid_t(editor->processId()), signalNumber);
        QVERIFY(editor->waitForFinished(20000));
        QCOMPARE(editor->exitStatus(), QProcess::NormalExit);
        QCOMPARE(editor->exitCode(), 0);
        const RestoreList session = ReadRestoreList(restore);
        QCOMPARE(session.active, file);
        QCOMPARE(session.documents, QStringList{file});
        QVERIFY(quillon::test::readAll(cabinet).contains(QByteArray("FileName=") + file.toUtf8()));
        QVERIFY(QFileInfo::exists(box.data() + QStringLiteral("main.ini")));
    }

    void snapshotFormat_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("path");
        QTest::newRow("raw bytes with NUL and CR") << QByteArray("a\0b\r\xff", 5) << QStringLiteral("/tmp/x.bin");
        QTest::newRow("path with a line break") << QByteArray("t") << QStringLiteral("/tmp/a\nlength=0\n.html");
        QTest::newRow("empty text") << QByteArray() << QStringLiteral("Nontitle2 >> [ Text ]");
    }
    void snapshotFormat()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, path);
        RecoveryEntry e;
        e.path = path;
        e.text = text;
        e.encodingCode = 5;
        e.lineEndCode = 2;
        e.caret = 3;
        const QByteArray bytes = SerializeRecovery(e);
        auto parsed = ParseRecovery(bytes);
        QVERIFY(std::holds_alternative<RecoveryEntry>(parsed));
        const RecoveryEntry back = std::get<RecoveryEntry>(parsed);
        QCOMPARE(back.path, path);
        QCOMPARE(back.text, text);
        QCOMPARE(back.encodingCode, 5);
        QCOMPARE(back.lineEndCode, 2);
        QCOMPARE(back.caret, qint64(3));
        // A snapshot cut short by a crash is refused, not half restored.
        if (!text.isEmpty())
            QVERIFY(std::holds_alternative<ParseError>(ParseRecovery(bytes.chopped(1))));
    }
};

QUILLON_TEST(TestCrashSafety)
#include "tst_crash_safety.moc"
