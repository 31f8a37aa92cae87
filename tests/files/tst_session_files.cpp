// Recent files, restore list, cabinet and auto-save: the files in the data folder and their effect
// on real document windows.
#include "files/auto_save.h"
#include "files/cabinet.h"
#include "app/document_shell.h"
#include "app/main_form.h"
#include "windows/mdi_child.h"
#include "files/recent_files.h"
#include "files/restore_list.h"
#include "files/session_state.h"
#include "editor/editor.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

#include <QMenu>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestSessionFiles : public QObject {
    Q_OBJECT
private slots:
    void recentRules()
    {
        QTemporaryDir dir;
        RecentFiles recent(dir.path() + u'/');
        QVERIFY(recent.recent(QStringLiteral("?"), 50).stopped); // created empty, menu stays empty
        QVERIFY(QFileInfo::exists(recent.filePath()));
        recent.recent(QStringLiteral("/a"), 3);
        recent.recent(QStringLiteral("/b"), 3);
        recent.recent(QStringLiteral("/c"), 3);
        recent.recent(QStringLiteral("Nontitle1 >> [ HTML ]"), 3);
        QCOMPARE(recent.load(), (QStringList{"/c", "/b", "/a"}));
        recent.recent(QStringLiteral("/a"), 3); // an older one moves to the top
        QCOMPARE(recent.load(), (QStringList{"/a", "/c", "/b"}));
        recent.recent(QStringLiteral("/d"), 3); // a fourth drops the oldest
        QCOMPARE(recent.load(), (QStringList{"/d", "/a", "/c"}));
        for (int i = 0; i < 300; ++i)
            recent.recent(QStringLiteral("/f%1").arg(i), 300);
        QCOMPARE(recent.load().size(), 300);
        recent.recent(QStringLiteral("---"), 300);
        QVERIFY(recent.load().isEmpty());
    }

    void recentMenuItems()
    {
        QStringList twelve;
        for (int i = 0; i < 12; ++i)
            twelve << QStringLiteral("/p&q/%1.html").arg(i);
        const QList<RecentMenuItem> items = RecentMenuItems(twelve);
        QCOMPARE(items.size(), 10);
        QCOMPARE(items.at(3).caption, QStringLiteral("&3 : /p&&q/3.html"));
        QCOMPARE(items.at(3).path, QStringLiteral("/p&q/3.html"));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(items.at(i).separatorBefore, i == 5);
        QVERIFY(!RecentMenuItems(twelve.mid(0, 9)).at(5).separatorBefore);
    }

    void restoreAndCabinetRoundTrip()
    {
        QTemporaryDir dir;
        QProcessEnvironment env;
        env.insert(QStringLiteral("QUILLON_DATA_DIR"), dir.path() + QStringLiteral("/data"));
        const AppPaths paths = AppPaths::resolve(dir.path() + QStringLiteral("/program"), env);
        paths.ensureDataFolder();
        const QString restore = paths.dataFolder() + QString::fromLatin1(RestoreFileName);
        const QString cabinet = paths.dataFolder() + QString::fromLatin1(CabinetFileName);
        QStringList files;
        for (const char *name : {"a.html", "b.txt", "gone.txt"}) {
            QFile f(dir.path() + u'/' + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("line 1\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\nline 3\r\n");
            files << QFileInfo(f).absoluteFilePath();
        }
        StatusNotes notes;
        ScriptedPrompter prompter;
        Settings settings = SetValue(paths.dataFolder());
        {
            TMainForm form(ShellContext{paths, &prompter, &notes, nullptr, nullptr, &settings});
            DocumentShell shell(form);
            QString error;
            form.FormCreate(&error);
            for (const QString &f : files)
                shell.opener().FileOpen(f);
            Editor *b = shell.windows().child(shell.windows().find(files[1]))->Editor1();
            b->setSelection(8, 3);
            b->setBookmark(2, 2);
            shell.windows().MDIFocus(files[0]);
            QVERIFY(WriteRestore(shell.windows(), restore));
            QVERIFY(SaveCabinet(shell.windows(), cabinet));
            shell.windows().closeAll();
        }
        QVERIFY(QFile::remove(files[2])); // a file gone since is skipped without a word
        // The file changed since: the offset 9 now falls inside a character and is snapped back.
        {
            QFile f(files[1]);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("line \xE6\x97\xA5\r\n");
        }
        TMainForm form(ShellContext{paths, &prompter, &notes, nullptr, nullptr, &settings});
        DocumentShell shell(form);
        QString error;
        form.FormCreate(&error);
        ReopenRestored(form, shell.windows(), shell.opener(), restore);
        QCOMPARE(shell.windows().openFileList(), (QStringList{files[0], files[1]}));
        QCOMPARE(shell.windows().activeChild()->path(), files[0]);
        QVERIFY(!form.isRestoring());
        LoadCabinet(shell.windows(), cabinet);
        TMDIChild *c = shell.windows().child(shell.windows().find(files[1]));
        QCOMPARE(c->Editor1()->selectionStart(), 8);
        QCOMPARE(c->Editor1()->selectionLength(), 2); // clamped to the shorter text
        QCOMPARE(c->Editor1()->bookmarkRow(2), 1);   // clamped to the last row
        QVERIFY(c->bookmarkFlags[2]);
        QVERIFY(prompter.asked().isEmpty());
    }

    void restoreWithOneLineReopensNothing()
    {
        QTemporaryDir dir;
        const QString file = dir.path() + QStringLiteral("/restore.dat");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.toUtf8() + "\r\n");
        f.close();
        QVERIFY(ReadRestoreList(file).documents.isEmpty());
    }

    void cabinetKeysAnyCaseAndSnapping()
    {
        const QList<CabinetEntry> entries = ParseCabinet("[0]\r\nfilename=/x\r\nSELSTART=5\r\nSeLLength=2\r\nmark3=7\r\n\r\n[2]\r\nFileName=/z\r\n");
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().fileName, QStringLiteral("/x"));
        QCOMPARE(entries.first().selStart, 5);
        QCOMPARE(entries.first().selLength, 2);
        QCOMPARE(entries.first().marks[3], 7);
        QCOMPARE(ParseCabinet(SerializeCabinet(entries)).first().marks, entries.first().marks);
        const QByteArray text = "a\r\n\xE6\x97\xA5";
        QCOMPARE(SnapToCharacter(text, 2), 1);   // between CR and LF
        QCOMPARE(SnapToCharacter(text, 5), 3);   // inside the character
        QCOMPARE(SnapToCharacter(text, 99), 6);  // past the end
        QCOMPARE(SnapToCharacter(text, -4), 0);
    }

    void autoSaveWaitsForTheGateAndRearms()
    {
        BusyGate gate;
        bool open = false;
        int saves = 0;
        AutoSave autoSave(gate, {[&] { return open; }, [&] { ++saves; }, {}, {}});
        autoSave.configure(true, 10);
        autoSave.tmrAutoSaveTimer();
        QCOMPARE(saves, 0); // nothing open: nothing saved, the timer runs on
        QVERIFY(autoSave.tmrAutoSave().isActive());
        open = true;
        {
            auto hold = gate.hold(); // a question is open
            autoSave.tmrAutoSaveTimer();
            QCOMPARE(saves, 0);
            QVERIFY(!autoSave.tmrAutoSave().isActive());
        }
        QTRY_COMPARE(saves, 1);
        QVERIFY(autoSave.tmrAutoSave().isActive());
        QCOMPARE(autoSave.tmrAutoSave().interval(), 10 * 60000);
        autoSave.configure(false, 10);
        QVERIFY(!autoSave.tmrAutoSave().isActive());
    }
};

QUILLON_TEST(TestSessionFiles)
#include "tst_session_files.moc"
