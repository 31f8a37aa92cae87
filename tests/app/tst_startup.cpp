// Start-up and exit of the real program, and the data-folder rules of start-up.
#include "app/data_folder_upkeep.h"
#include "app/main_form.h"
#include "files/pending_file_opener.h"
#include "app/shell_steps.h"
#include "app/splash_marker.h"
#include "app/image_reader_check.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "stand_in_documents.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

QByteArray readOrEmpty(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A private runtime and data folder per test, so a running editor is never disturbed.
struct Sandbox {
    QTemporaryDir dir;
    QString runtime() const { return dir.path() + QStringLiteral("/run"); }
    QString data() const { return dir.path() + QStringLiteral("/data/"); }
    QString openLog() const { return dir.path() + QStringLiteral("/open.log"); }

    Sandbox()
    {
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(data());
        QFile(data() + QStringLiteral("ignore.dat")).open(QIODevice::WriteOnly); // no splash in tests
    }

    QProcess *start(const QStringList &args, QObject *parent) const
    {
        auto *p = new QProcess(parent);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("QUILLON_DATA_DIR"), data());
        env.insert(QStringLiteral("QUILLON_OPEN_LOG"), openLog());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir.path());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The program as shipped, with an observer that logs each opened document.
        p->start(QStringLiteral(QUILLON_OBSERVED_BIN), args);
        return p;
    }

    QStringList opened() const
    {
        return QString::fromUtf8(readOrEmpty(openLog())).split(u'\n', Qt::SkipEmptyParts);
    }
};

void stop(QProcess *p)
{
    p->terminate();
    if (!p->waitForFinished(10000))
        p->kill();
    p->waitForFinished(5000);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void secondStartHandsOverOnlyTheFirstFile()
    {
        Sandbox box;
        QProcess *first = box.start({}, this);
        QVERIFY(first->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(box.runtime() + QStringLiteral("/quillon/instance.sock")), 20000);

        QProcess *second = box.start({QStringLiteral("a.html"), QStringLiteral("b.html")}, this);
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(box.opened(), QStringList{box.dir.path() + QStringLiteral("/a.html")}, 10000);

        // Without arguments a second start ends at once and changes nothing.
        const QStringList before = QDir(box.data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QProcess *third = box.start({}, this);
        QVERIFY(third->waitForFinished(15000));
        QCOMPARE(third->exitCode(), 0);
        QCOMPARE(QDir(box.data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(box.opened().size(), 1);
        QCOMPARE(first->state(), QProcess::Running);
        stop(first);
    }

    void shippedProgramHasNoOpenLog()
    {
        QFile program(QStringLiteral(QUILLON_BIN_DIR "/quillon"));
        QVERIFY(program.open(QIODevice::ReadOnly));
        QVERIFY(!program.readAll().contains("QUILLON_OPEN_LOG"));
    }

    void commandLineFilesAreOpenedInOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("opened");
        QTest::newRow("five open all five") << 5 << 5;
        QTest::newRow("six open nothing") << 6 << 0;
    }
    void commandLineFilesAreOpenedInOrder()
    {
        QFETCH(int, count);
        QFETCH(int, opened);
        Sandbox box;
        QStringList args;
        QStringList expected;
        for (int i = 1; i <= count; ++i) {
            args << QStringLiteral("f%1.html").arg(i);
            expected << box.dir.path() + QStringLiteral("/f%1.html").arg(i);
        }
        args[0] = QStringLiteral("/abs/f1.html");
        expected[0] = QStringLiteral("/abs/f1.html");
        QProcess *p = box.start(args, this);
        QVERIFY(p->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(box.runtime() + QStringLiteral("/quillon/instance.sock")), 20000);
        if (opened > 0)
            QTRY_COMPARE_WITH_TIMEOUT(box.opened(), expected, 10000);
        else
            QCOMPARE(box.opened(), QStringList{});
        stop(p);
    }

    void splashMarker()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + u'/';
        QVERIFY(!SplashSuppressed(data));
        QVERIFY(ApplySplashMarker(data, false));
        QVERIFY(SplashSuppressed(data));
        QVERIFY(ApplySplashMarker(data, false)); // stays, no error
        QVERIFY(ApplySplashMarker(data, true));
        QVERIFY(!SplashSuppressed(data));
        QCOMPARE(WithThousandsSeparators(1234567), QStringLiteral("1,234,567"));
        QCOMPARE(WithThousandsSeparators(999), QStringLiteral("999"));
    }

    void obsoleteLanguageFilesRemovedWithMessage()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + u'/';
        writeFile(data + QStringLiteral("language/Perl.lan"), "x");
        writeFile(data + QStringLiteral("language/css.lan"), "x");
        writeFile(data + QStringLiteral("language/Ruby.lan"), "x");
        ScriptedPrompter prompter;
        RemoveObsoleteLanguageFiles(data, prompter);
        QCOMPARE(prompter.asked().size(), 2);
        QVERIFY(prompter.asked().at(0).text.startsWith(QStringLiteral("「Perl」の言語定義が残っていましたので削除しました。")));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("language/Perl.lan")));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("language/css.lan")));
        QVERIFY(QFileInfo::exists(data + QStringLiteral("language/Ruby.lan")));
    }

    void lintPathMigratesOnceAndKeepsOtherSettings()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + u'/';
        writeFile(data + QStringLiteral("main.ini"), "[actLintSetting]\r\nHint=/opt/lint/htmllint\r\nCaption=x\r\n[Other]\r\nA=1\r\n");
        writeFile(data + QStringLiteral("setting.ini"), "[chkRestore]\r\nChecked=1\r\n[txtHTMLLint]\r\nText=old\r\n");
        QVERIFY(bool(MigrateLintPath(data)));
        const IniFile main = *readIniFile(data + QStringLiteral("main.ini"));
        QVERIFY(!main.hasKey("actLintSetting", "Hint"));
        QCOMPARE(main.value("actLintSetting", "Caption"), std::optional<QByteArray>("x"));
        const IniFile setting = *readIniFile(data + QStringLiteral("setting.ini"));
        QCOMPARE(setting.value("txtHTMLLint", "Text"), std::optional<QByteArray>("/opt/lint/htmllint"));
        QCOMPARE(setting.value("chkRestore", "Checked"), std::optional<QByteArray>("1"));
        QVERIFY(QFileInfo::exists(data + QStringLiteral("revise.dat")));

        // Once done, a later start leaves both files alone.
        writeFile(data + QStringLiteral("main.ini"), "[actLintSetting]\r\nHint=/other\r\n");
        QVERIFY(bool(MigrateLintPath(data)));
        QCOMPARE(readIniFile(data + QStringLiteral("main.ini"))->value("actLintSetting", "Hint"),
                 std::optional<QByteArray>("/other"));
    }

    void imagePluginCheck()
    {
        QVERIFY(CheckInstallSusiePlugin({BuiltInImageReaders()}));
        QVERIFY(!CheckInstallSusiePlugin({{QStringLiteral("x"), QStringLiteral("jpeg bmp")}}));
        QVERIFY(CheckInstallSusiePlugin({{QStringLiteral("x"), QStringLiteral("Plug-in for GIF")}}));

        // The check box goes through the INI layer: the rest of "setting.ini" survives,
        // even a file that does not start with a section.
        QTemporaryDir dir;
        const QString ini = dir.path() + QStringLiteral("/setting.ini");
        writeFile(ini, "; kept\r\n[chkRestore]\r\nChecked=1\r\n[chkSusieInstallCheck]\r\nChecked=1\r\n");
        QVERIFY(bool(StoreSusieInstallCheck(ini, false)));
        QCOMPARE(readOrEmpty(ini), QByteArray("; kept\r\n[chkRestore]\r\nChecked=1\r\n[chkSusieInstallCheck]\r\nChecked=0\r\n"));
    }

    void mainWindowCreationAndSetUpRunOnce()
    {
        QTemporaryDir dir;
        AppPaths paths = AppPaths::resolve(dir.path(), QProcessEnvironment());
        StatusNotes notes;
        PendingFileOpener opener(notes);
        testing::StandInDocuments docs;
        ScriptedPrompter prompter;
        Settings settings;
        TMainForm form({paths, &prompter, &notes, &opener, &docs, &settings});
        InstallShellSteps(form);
        int setups = 0;
        form.mainSetupSteps().add(MainSetupStep::Restore, QStringLiteral("count"), [&] { ++setups; });
        QString error;
        QVERIFY(form.FormCreate(&error));
        QVERIFY(QFileInfo::exists(paths.dataPath(QStringLiteral("setting.ini"))));
        QCOMPARE(form.windowTitle(), QStringLiteral("Quillon"));
        QCOMPARE(form.minimumSize(), QSize(640, 480));
        QCOMPARE(form.size(), QSize(875, 571));
        QVERIFY(!form.findChild<QWidget *>(QStringLiteral("txtSearchValue"))->isEnabled());
        form.startSetMainTimer();
        form.tmrSetMainTimer();
        QTest::qWait(20);
        QCOMPARE(setups, 1);

        // Dropped files and hand-overs wait while a question is open.
        {
            const auto hold = BusyGate::instance().hold();
            form.openLater(QStringLiteral("/w/dropped.html"));
            QVERIFY(opener.opened().isEmpty());
        }
        QTRY_COMPARE(opener.opened(), QStringList{QStringLiteral("/w/dropped.html")});

        // Closing saves the placement; a cancelled question keeps the window.
        docs.add({QStringLiteral("/w/a.html"), false, true});
        prompter.push(Answer::Cancel);
        form.show();
        QVERIFY(!form.close());
        prompter.push(Answer::No);
        QVERIFY(form.close());
        QVERIFY(readIniFile(paths.dataPath(QStringLiteral("placement.ini")))->hasKey("MainForm", "Geometry"));
    }
};

QUILLON_TEST(TestStartup)
#include "tst_startup.moc"
