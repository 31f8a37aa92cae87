// `cmake --install` into a temporary root, then the installed program on its own: it seeds the
// user's data folder from share/quillon and opens a file given on the command line.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "test_registry.h"

namespace {

// Missing or unreadable files read as empty, so polling loops can start before the file exists.
QByteArray readOrEmpty(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    // DESTDIR puts the tree under root while the prefix stays /usr, so each installed path is
    // checked under root/usr.
    void installedProgramRunsFromItsPrefix()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("root"));
        const QString prefix = root + QStringLiteral("/usr");

        QProcess install;
        QProcessEnvironment installEnv = QProcessEnvironment::systemEnvironment();
        installEnv.insert(QStringLiteral("DESTDIR"), root);
        install.setProcessEnvironment(installEnv);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(QUILLON_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(QUILLON_BUILD_DIR), QStringLiteral("--prefix"),
                       QStringLiteral("/usr")});
        // Two minutes are allowed for the install; merged channels let a failure print everything
        // cmake wrote.
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());

        const QStringList laidOut = {
            QStringLiteral("bin/quillon"), QStringLiteral("bin/quillon-update"),
            QStringLiteral("share/quillon/autosave.wav"), QStringLiteral("share/applications/quillon.desktop"),
            QStringLiteral("share/icons/hicolor/scalable/apps/quillon.svg"),
            QStringLiteral("share/icons/hicolor/16x16/apps/quillon.png"),
            QStringLiteral("share/icons/hicolor/32x32/apps/quillon.png"),
            QStringLiteral("share/icons/hicolor/48x48/apps/quillon.png"),
            QStringLiteral("share/icons/hicolor/64x64/apps/quillon.png"),
            QStringLiteral("share/icons/hicolor/128x128/apps/quillon.png"),
            QStringLiteral("share/icons/hicolor/256x256/apps/quillon.png")};
        for (const QString &file : laidOut)
            QVERIFY2(QFileInfo::exists(prefix + u'/' + file), qPrintable(file));
        // Build input stays out of the shipped data.
        QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/share/quillon/dtd-src")));
        // The 48x48 icon must really have that size, not just exist.
        QCOMPARE(QImage(prefix + QStringLiteral("/share/icons/hicolor/48x48/apps/quillon.png")).size(), QSize(48, 48));

        // The desktop entry passes the validator and opens every file given in the one instance.
        const QString desktop = prefix + QStringLiteral("/share/applications/quillon.desktop");
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // The validator has to be present; the test fails rather than skipping.
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing (tools/setup-debian.sh installs it)");
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {desktop});
        QVERIFY(validate.waitForFinished(30000));
        const QByteArray verdict = validate.readAll();
        // Any output, warnings included, counts as a failure even with exit code 0.
        QVERIFY2(validate.exitCode() == 0 && verdict.isEmpty(), verdict.constData());
        const QByteArray entry = readOrEmpty(desktop);
        // %F hands all selected files to one program start.
        QVERIFY(entry.contains("\nExec=quillon %F\n"));
        QVERIFY(entry.contains("\nMimeType=text/html;application/xhtml+xml;text/css;application/x-perl;text/x-perl;"
                               "application/x-php;text/plain;\n"));
        QVERIFY(entry.contains("\nName[ja]="));

        // The installed program, with nothing of the build tree or the test set-up around it.
        const QString home = dir.filePath(QStringLiteral("home"));
        const QString runtime = dir.filePath(QStringLiteral("run"));
        // A fresh home and runtime folder keep any real user data out of reach; the runtime folder
        // is made owner-only, as the XDG rules and Qt's check require.
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(runtime));
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
        const QString page = dir.filePath(QStringLiteral("page.html"));
        QFile pageFile(page);
        QVERIFY(pageFile.open(QIODevice::WriteOnly));
        pageFile.write("<html><body><p>installed</p></body></html>\r\n");
        pageFile.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The two test variables are removed so the program finds its data from HOME and
        // XDG_DATA_HOME only.
        for (const char *name : {"QUILLON_DATA_DIR", "QUILLON_OPEN_LOG"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // offscreen lets the program run without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home);
        // Forwarded channels pass the program's own output straight into the test log.
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(prefix + QStringLiteral("/bin/quillon"), {page});
        QVERIFY(program.waitForStarted());

        // Seeded from share/quillon; the opened file is recorded there as the most recent one.
        const QString data = home + QStringLiteral("/.local/share/quillon/data/");
        // Up to 60 s for recent.dat to name the page; the canonical path is compared because the
        // temporary folder may be reached through a symbolic link.
        QTRY_VERIFY_WITH_TIMEOUT(readOrEmpty(data + QStringLiteral("recent.dat")).contains(
                                     QFileInfo(page).canonicalFilePath().toUtf8()),
                                 60000);
        QVERIFY(QFileInfo::exists(data + QStringLiteral("autosave.wav")));
        // The program must still be running at this point; terminate is followed by kill if it has
        // not ended within 10 s.
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished(5000);
        }
    }
};

QUILLON_TEST(TestInstall)
#include "tst_install.moc"
