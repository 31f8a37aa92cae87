// Opening, new documents, saving, backups and the unmappable question on real editors in a real
// main window over a temporary data folder.
#include "files/backup.h"
#include "files/dialog_filter.h"
#include "app/document_shell.h"
#include "files/html_skeleton.h"
#include "app/main_form.h"
#include "windows/mdi_child.h"
#include "files/multimedia_file_type.h"
#include "files/save_code.h"
#include "editor/editor.h"
#include "encoding/text_codec.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "settings/user_languages.h"

#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace quillon;

Q_DECLARE_METATYPE(quillon::SkeletonFlags)

using namespace quillon::testing;

class TestFileCommands : public QObject {
    Q_OBJECT
private slots:
    void openingClasses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("html") << "index.html" << int(OpenClassText);
        QTest::newRow("upper-case html") << "INDEX.HTM" << int(OpenClassText);
        QTest::newRow("perl") << "a.cgi" << int(OpenClassText);
        QTest::newRow("picture") << "logo.PNG" << int(OpenClassImage);
        QTest::newRow("sound") << "a.wav" << int(OpenClassSound);
        QTest::newRow("flash") << "a.swf" << int(OpenClassFlash);
        QTest::newRow("program") << "setup.exe" << int(OpenClassProgram);
        QTest::newRow("unknown") << "a.zzz" << int(OpenClassUnregistered);
        QTest::newRow("no extension") << "Makefile" << int(OpenClassUnregistered);
        QTest::newRow("suffix of a listed one") << "a.ml" << int(OpenClassUnregistered);
    }
    void openingClasses()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        Settings s = SetValue(QDir::tempPath() + QStringLiteral("/none/"));
        const QString filter = SetDialogFilter(FileTypeRules::from(s, {}));
        QCOMPARE(GetMMFileType(QStringLiteral("/x/") + name, filter, s.txtArrowImageExt), kind);
    }

    void zeroSizeLimitAsksNothing()
    {
        Shell s;
        s.settings.txtLimitFileSize = 0;
        s.shell->opener().FileOpen(s.write(QStringLiteral("empty.txt"), QByteArray()));
        s.shell->opener().FileOpen(s.write(QStringLiteral("big.txt"), QByteArray(4096, 'a')));
        QVERIFY(s.prompter.asked().isEmpty());
        QCOMPARE(s.docs().documents().size(), 2);
    }

    void qtFiltersMatchAnyCase()
    {
        const QStringList filters = QtDialogFilters(QStringLiteral("HTMLﾌｧｲﾙ(*.htm; *.html;)|*.htm; *.html;|ｵｰﾙﾌｧｲﾙ（*.*）|*.*"));
        QCOMPARE(filters.first(), QStringLiteral("HTMLﾌｧｲﾙ(*.htm; *.html;) (*.[hH][tT][mM] *.[hH][tT][mM][lL])"));
        QCOMPARE(filters.last(), QStringLiteral("ｵｰﾙﾌｧｲﾙ（*.*） (*)"));
        QVERIFY(QRegularExpression::fromWildcard(QStringLiteral("*.[hH][tT][mM]")).match(QStringLiteral("INDEX.HTM")).hasMatch());
    }

    void sizeQuestionAtTheLimit()
    {
        Shell s;
        s.settings.txtLimitFileSize = 1;
        const QString exact = s.write(QStringLiteral("exact.txt"), QByteArray(1024, 'a'));
        const QString below = s.write(QStringLiteral("below.txt"), QByteArray(1023, 'a'));
        s.prompter.push(Answer::No);
        s.shell->opener().FileOpen(exact);
        QCOMPARE(s.prompter.asked().size(), 1);
        QVERIFY(s.prompter.asked().first().text.contains(QStringLiteral("1KB以上あります")));
        QVERIFY(s.docs().documents().isEmpty()); // refused: nothing changed
        QVERIFY(s.recent().isEmpty());
        s.shell->opener().FileOpen(below);
        QCOMPARE(s.prompter.asked().size(), 1);
        QCOMPARE(s.docs().documents().size(), 1);
    }

    void reopeningActivatesAndMovesToTheTop()
    {
        Shell s;
        const QString a = s.write(QStringLiteral("a.html"), "a");
        const QString b = s.write(QStringLiteral("b.html"), "b");
        s.shell->opener().FileOpen(a);
        s.shell->opener().FileOpen(b);
        QCOMPARE(s.recent(), (QStringList{b, a}));
        // Another spelling of the same file (through a link) is the same document.
        QFile::link(a, s.path(QStringLiteral("link.html")));
        s.shell->opener().FileOpen(s.path(QStringLiteral("link.html")));
        QCOMPARE(s.docs().documents().size(), 2);
        QCOMPARE(s.docs().activeChild()->path(), a);
        QCOMPARE(s.recent(), (QStringList{a, b}));
    }

    void multipleSelectionSkipsOtherClasses()
    {
        Shell s;
        const QStringList chosen{s.write(QStringLiteral("a.html"), "a"), s.write(QStringLiteral("p.png"), "\x89PNG"),
                                 s.write(QStringLiteral("c.css"), "c")};
        s.files().hooks().askOpenNames = [&] { return chosen; };
        s.files().actOpen();
        QCOMPARE(s.docs().openFileList(), (QStringList{chosen[0], chosen[2]}));
        QVERIFY(s.prompter.asked().isEmpty());
        // Alone, the picture is refused with its message.
        s.shell->opener().FileOpen(chosen[1]);
        QCOMPARE(s.prompter.asked().last().text, QStringLiteral("画像形式です。開けません。"));
    }

    void readOnlyFileIsNeverWritten()
    {
        Shell s;
        const QString p = s.write(QStringLiteral("ro.txt"), "old\r\n");
        QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup);
        if (QFileInfo(p).isWritable())
            QSKIP("the permission bits do not bind this user");
        s.shell->opener().FileOpen(p);
        QVERIFY(s.editor()->isReadOnly());
        QVERIFY(!s.files().actSave());
        QCOMPARE(s.notes.text(), QStringLiteral("読み取り専用ﾌｧｲﾙなので保存できません..."));
    }

    void skeleton_data()
    {
        QTest::addColumn<SkeletonFlags>("flags");
        QTest::addColumn<int>("encodingCode");
        const QString html401 = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">");
        const QString xhtml1 = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
        const QString xhtml11 = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">");
        QTest::newRow("html_sjis") << SkeletonFlags{false, false, false, html401} << 0;
        QTest::newRow("html_jis") << SkeletonFlags{false, false, false, html401} << 2;
        QTest::newRow("html_euc") << SkeletonFlags{false, false, false, html401} << 4;
        QTest::newRow("html_no_doctype_utf8") << SkeletonFlags{} << 9;
        QTest::newRow("xhtml_utf16") << SkeletonFlags{true, false, false, xhtml1} << 7;
        QTest::newRow("xhtml11_xml_lang_only") << SkeletonFlags{true, false, true, xhtml11} << 5;
        QTest::newRow("xhtml_mobile_wml") << SkeletonFlags{true, true, false, QString()} << 6;
        const QString living = QStringLiteral("<!DOCTYPE html>");
        QTest::newRow("living_standard_utf8") << SkeletonFlags{false, false, false, living, true} << 9;
        QTest::newRow("living_standard_sjis") << SkeletonFlags{false, false, false, living, true} << 0;
    }
    void skeleton()
    {
        QFETCH(SkeletonFlags, flags);
        QFETCH(int, encodingCode);
        const QByteArray made = HtmlSkeleton(flags, CharsetName(encodingCode));
        const QString golden = QStringLiteral(QUILLON_FIXTURES "/files/skeleton_%1.html")
                                   .arg(QString::fromLatin1(QTest::currentDataTag()));
        const QByteArray expected = readAll(golden);
        if (made != expected) {
            QFile out(golden + QStringLiteral(".new"));
            if (out.open(QIODevice::WriteOnly))
                out.write(made);
        }
        QCOMPARE(made, expected);
    }

    void newHtmlTakesTheChoiceCharsetAndSavesWithTheFirstExtension()
    {
        Shell s;
        s.shell->encodingChoices().setSaveEncoding(SaveEncodingChoice::Utf8N);
        s.settings.memDefHTML.reset();
        s.files().CreateNewPage(QStringLiteral("HTML"));
        QVERIFY(s.editor()->text().contains("charset=UTF-8"));
        QCOMPARE(s.docs().activeChild()->path(), QStringLiteral("Nontitle1 >> [ HTML ]"));
        s.files().CreateNewPage(QStringLiteral("HTML"));
        QCOMPARE(s.docs().activeChild()->path(), QStringLiteral("Nontitle2 >> [ HTML ]"));
        s.editor()->replaceSelection("x");
        s.saveNames << s.path(QStringLiteral("site/index"));
        QVERIFY(s.files().actSave());
        QCOMPARE(s.docs().activeChild()->path(), s.path(QStringLiteral("site/index.htm")));
        QVERIFY(readAll(s.path(QStringLiteral("site/index.htm"))).startsWith("x<"));
        QCOMPARE(s.recent().first(), s.path(QStringLiteral("site/index.htm")));
        QCOMPARE(s.notes.text(), QStringLiteral("SaveAs : ") + s.path(QStringLiteral("site/index.htm")));
        // A default text replaces the skeleton.
        s.settings.memDefHTML = QStringLiteral("<p>mine</p>");
        s.files().CreateNewPage(QStringLiteral("HTML"));
        QCOMPARE(s.editor()->text(), QByteArray("<p>mine</p>"));
    }

    void closingANewDocumentSavesUnderItsTypesExtension()
    {
        Shell s;
        s.files().CreateNewPage(QStringLiteral("HTML"));
        s.editor()->replaceSelection("typed");
        const QString name = s.docs().activeChild()->path();
        s.prompter.push(Answer::Yes);
        s.saveNames << s.path(QStringLiteral("kept/page"));
        QVERIFY(s.docs().MDIWindowClose(name));
        QTRY_VERIFY(s.docs().documents().isEmpty());
        QVERIFY(readAll(s.path(QStringLiteral("kept/page.htm"))).startsWith("typed"));
    }

    void matchExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("extension");
        QTest::newRow("saved keeps its own") << "/a/b.shtml" << false << "shtml";
        QTest::newRow("new html") << "Nontitle1 >> [ HTML ]" << true << "htm";
        QTest::newRow("new perl") << "Nontitle1 >> [ Perl ]" << true << "pl";
        QTest::newRow("new text") << "Nontitle3 >> [ Text ]" << true << "txt";
        QTest::newRow("new language") << "Nontitle1 >> [ Ruby ]" << true << "rb";
    }
    void matchExtension()
    {
        QFETCH(QString, name);
        QFETCH(bool, isNew);
        QFETCH(QString, extension);
        FileTypeRules rules = FileTypeRules::from(SetValue(QDir::tempPath() + QStringLiteral("/none/")), {});
        rules.languages.append({QStringLiteral("Ruby"), QStringLiteral("*.rb; *.rbw;")});
        QCOMPARE(GetMatchExtension(name, isNew, rules), extension);
    }

    void unmappableCharacterAsksFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("cancel writes nothing") << Answer::Cancel << QByteArray("old");
        QTest::newRow("utf-8") << Answer::Yes << QByteArray("<p>\xF0\x9F\x98\x80</p>");
        QTest::newRow("character references") << Answer::No << QByteArray("<p>&#128512;</p>");
    }
    void unmappableCharacterAsksFirst()
    {
        QFETCH(Answer, answer);
        QFETCH(QByteArray, written);
        Shell s;
        const QString p = s.write(QStringLiteral("sjis.html"), "old");
        s.shell->opener().FileOpen(p);
        s.shell->encodingChoices().setSaveEncoding(SaveEncodingChoice::Sjis);
        s.edit("<p>\xF0\x9F\x98\x80</p>");
        s.prompter.push(answer);
        QCOMPARE(s.files().actSave(), answer != Answer::Cancel);
        QCOMPARE(s.prompter.asked().size(), 1); // no error box after a cancel
        QVERIFY(s.prompter.asked().first().text.contains(QStringLiteral("数値文字参照")));
        QCOMPARE(readAll(p), written);
        QCOMPARE(s.editor()->isModified(), answer == Answer::Cancel);
    }

    void failedSaveKeepsTheFileAndTheDocument()
    {
        Shell s;
        const QString mountPoint = s.path(QStringLiteral("small"));
        QDir().mkpath(mountPoint);
        const bool mounted = ::geteuid() == 0
                             && ::mount("tmpfs", mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") == 0;
        auto unmount = qScopeGuard([&] {
            if (mounted)
                ::umount2(mountPoint.toLocal8Bit().constData(), MNT_DETACH);
            QFile::setPermissions(mountPoint, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (!mounted && !QFile::setPermissions(mountPoint, QFile::ReadOwner | QFile::ExeOwner))
            QSKIP("neither a small file system nor a read-only folder is available");
        const QString p = s.write(QStringLiteral("small/page.html"), "<p>old</p>\r\n");
        if (!mounted)
            QFile::setPermissions(mountPoint, QFile::ReadOwner | QFile::ExeOwner);
        s.shell->opener().FileOpen(p);
        s.edit(QByteArray(mounted ? 200 * 1024 : 10, 'x'));
        QVERIFY(!s.files().actSave());
        QCOMPARE(readAll(p), QByteArray("<p>old</p>\r\n"));
        QVERIFY(s.editor()->isModified());
        QCOMPARE(s.docs().documents().size(), 1);
        QCOMPARE(s.prompter.asked().last().kind, PromptKind::Error);
        QVERIFY(s.prompter.asked().last().text.contains(QStringLiteral("を保存できませんでした")));
        QVERIFY(!s.notes.text().startsWith(QStringLiteral("上書き保存")));
        // Save all names the file it could not write.
        s.files().actSaveAll();
        QVERIFY(s.prompter.asked().last().text.contains(p));
        QCOMPARE(s.notes.text(), QStringLiteral("一部のﾌｧｲﾙを除いてすべて保存されました..."));
    }

    void killedWhileSavingLeavesOldOrNew()
    {
        QTemporaryDir dir;
        const QString p = dir.path() + QStringLiteral("/big.html");
        const QByteArray oldBytes(8 * 1024 * 1024, 'o');
        const QByteArray newBytes(64 * 1024 * 1024, 'n');
        QVERIFY(!SaveStringToFile(p, oldBytes));
        for (int delayMs : {1, 5, 20, 60}) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                SaveStringToFile(p, newBytes);
                ::_exit(0);
            }
            ::usleep(delayMs * 1000);
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            const QByteArray now = readAll(p);
            QVERIFY2(now == oldBytes || now == newBytes, qPrintable(QStringLiteral("%1 bytes").arg(now.size())));
        }
    }

    void saveIntoMissingFolderCreatesIt()
    {
        Shell s;
        s.files().CreateNewPage(QStringLiteral("Text"));
        s.edit("hello");
        s.saveNames << s.path(QStringLiteral("new/deeper/notes.txt"));
        QVERIFY(s.files().saveAs(s.docs().activeDocument()));
        QCOMPARE(readAll(s.path(QStringLiteral("new/deeper/notes.txt"))), QByteArray("hello"));
        QVERIFY(!s.editor()->isModified());
    }

    void backupsKeepTheFirstCopy()
    {
        Shell s;
        s.settings.chkbackup = true;
        const QString p = s.write(QStringLiteral("a/index.html"), "v1");
        s.shell->opener().FileOpen(p);
        s.edit("v2");
        QVERIFY(s.files().actSave());
        s.edit("v3");
        QVERIFY(s.files().actSave());
        QCOMPARE(readAll(s.path(QStringLiteral("a/_index.html.bak"))), QByteArray("v1"));
        QCOMPARE(readAll(p), QByteArray("v3"));
    }

    void sharedBackupFolderSeparatesSourceFolders()
    {
        QTemporaryDir dir;
        BackupSettings b;
        b.enabled = true;
        b.inFolder = true;
        b.folder = dir.path() + QStringLiteral("/backup/");
        for (const char *folder : {"a", "b"}) {
            const QString p = dir.path() + u'/' + QLatin1String(folder) + QStringLiteral("/index.html");
            QDir().mkpath(QFileInfo(p).path());
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(folder);
            f.close();
            QVERIFY(!MakeBackup(p, b));
            QCOMPARE(readAll(BackupName(p, b)), QByteArray(folder));
        }
        QCOMPARE(QDir(b.folder).entryList(QDir::Files).size(), 2);
        // Over the size limit no backup is taken.
        b.limitKiB = 0;
        const QString big = dir.path() + QStringLiteral("/c/big.html");
        QDir().mkpath(QFileInfo(big).path());
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QVERIFY(!MakeBackup(big, b));
        QVERIFY(!QFileInfo::exists(BackupName(big, b)));
    }

    void saveAllAsksForNewDocumentsAndSkipsReadOnly()
    {
        Shell s;
        const QString p = s.write(QStringLiteral("a.txt"), "a");
        s.shell->opener().FileOpen(p);
        s.edit("changed");
        s.files().CreateNewPage(QStringLiteral("Text"));
        s.edit("new");
        s.prompter.push(Answer::No);
        const FileCommands::SaveAllOutcome out = s.files().actSaveAll();
        QVERIFY(out.skipped && out.failed.isEmpty());
        QCOMPARE(readAll(p), QByteArray("changed"));
        QCOMPARE(s.notes.text(), QStringLiteral("一部のﾌｧｲﾙを除いてすべて保存されました..."));
        s.prompter.push(Answer::Cancel);
        QVERIFY(s.files().actSaveAll().cancelled);
        QCOMPARE(s.notes.text(), QStringLiteral("すべて保存はｷｬﾝｾﾙされました..."));
    }

    void autoSaveAsksOnceAndReportsAFailureOnce()
    {
        Shell s;
        const QString mountPoint = s.path(QStringLiteral("small"));
        QDir().mkpath(mountPoint);
        if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("needs root to mount a small file system");
        auto unmount = qScopeGuard([&] { ::umount2(mountPoint.toLocal8Bit().constData(), MNT_DETACH); });
        const QString p = s.write(QStringLiteral("small/page.html"), "<p>old</p>");
        s.shell->opener().FileOpen(p);
        s.edit(QByteArray(200 * 1024, 'x'));
        s.files().CreateNewPage(QStringLiteral("Text"));
        s.edit("new");
        const qsizetype before = s.prompter.asked().size();
        s.prompter.push(Answer::No);
        s.files().actSaveAll(true);
        // The new document's question and the failure, once each.
        QCOMPARE(s.prompter.asked().size(), before + 2);
        QVERIFY(s.prompter.asked().last().text.contains(p));
        for (int tick = 0; tick < 3; ++tick)
            s.files().actSaveAll(true);
        QCOMPARE(s.prompter.asked().size(), before + 2);
        QCOMPARE(s.notes.text(), QStringLiteral("一部のﾌｧｲﾙを除いてすべて保存されました..."));
        // Saving by hand still asks and reports.
        s.prompter.push(Answer::No);
        s.files().actSaveAll();
        QCOMPARE(s.prompter.asked().size(), before + 4);
    }

    void reloadReadsTheFileAgain()
    {
        Shell s;
        const QString p = s.write(QStringLiteral("r.txt"), "one");
        s.shell->opener().FileOpen(p);
        s.edit("edited");
        s.write(QStringLiteral("r.txt"), "two");
        s.prompter.push(Answer::Cancel);
        s.files().actFileReload();
        QCOMPARE(s.editor()->text(), QByteArray("edited"));
        s.prompter.push(Answer::Yes);
        s.files().actFileReload();
        QCOMPARE(s.editor()->text(), QByteArray("two"));
        QVERIFY(!s.editor()->isModified());
    }
};


QUILLON_TEST(TestFileCommands)
#include "tst_file_commands.moc"
