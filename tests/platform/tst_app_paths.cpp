// Where the data folder and the runtime folder are.
#include "platform/app_paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "test_registry.h"

using namespace quillon;

class TestAppPaths : public QObject {
    Q_OBJECT
private slots:
    void dataFolderRules()
    {
        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/bin");
        QDir().mkpath(program);
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), dir.path() + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/xdg"));

        // No data folder beside the program: the user's data folder.
        AppPaths p = AppPaths::resolve(program, env);
        QCOMPARE(p.dataRule(), AppPaths::DataRule::UserData);
        QCOMPARE(p.dataFolder(), dir.path() + QStringLiteral("/xdg/quillon/data/"));
        QCOMPARE(p.programFolder(), program + u'/');

        // A writable data folder beside the program wins (portable use).
        QDir().mkpath(program + QStringLiteral("/data"));
        p = AppPaths::resolve(program, env);
        QCOMPARE(p.dataRule(), AppPaths::DataRule::BesideProgram);
        QCOMPARE(p.dataFolder(), program + QStringLiteral("/data/"));

        // The environment override wins over both.
        env.insert(QStringLiteral("QUILLON_DATA_DIR"), dir.path() + QStringLiteral("/override"));
        p = AppPaths::resolve(program, env);
        QCOMPARE(p.dataRule(), AppPaths::DataRule::EnvOverride);
        QCOMPARE(p.dataFolder(), dir.path() + QStringLiteral("/override/"));
    }

    void userDataFolderIsSeededFromShippedData()
    {
        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/bin");
        const QString shipped = dir.path() + QStringLiteral("/share/quillon");
        QDir().mkpath(program);
        QDir().mkpath(shipped + QStringLiteral("/template"));
        QFile f(shipped + QStringLiteral("/template/a.html"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/xdg"));
        const AppPaths p = AppPaths::resolve(program, env);
        QVERIFY(p.ensureDataFolder());
        QVERIFY(QFileInfo::exists(p.dataFolder() + QStringLiteral("template/a.html")));
    }

    void runtimeFolderIsPrivate()
    {
        QTemporaryDir dir;
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        const AppPaths p = AppPaths::resolve(dir.path(), env);
        QCOMPARE(p.runtimeFolder(), dir.path() + QStringLiteral("/quillon/"));
        QVERIFY(p.ensureRuntimeFolder());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(p.runtimeFolder()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        // A folder opened up by someone is made private again.
        ::chmod(QFile::encodeName(p.runtimeFolder()).constData(), 0777);
        QVERIFY(p.ensureRuntimeFolder());
        QCOMPARE(::stat(QFile::encodeName(p.runtimeFolder()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
    }
};

QUILLON_TEST(TestAppPaths)
#include "tst_app_paths.moc"
