// The update on real files: refusals, the copies, the report, and failed copies.
#include "update/copy_plan.h"
#include "update/update_texts.h"
#include "update/updater.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "test_registry.h"
#include "update_fixture.h"

using namespace quillon;
using namespace quillon::testing;
namespace texts = quillon::update_texts;

Q_DECLARE_METATYPE(quillon::UpdateResult)

namespace {

const QString CrLf = QStringLiteral("\r\n");

// A temporary tree with U (update folder) and T (the old installation).
struct Scene {
    QTemporaryDir dir;
    UpdateFolder update;
    OldInstallation old;

    bool create()
    {
        if (!dir.isValid())
            return false;
        update.path = dir.filePath(QStringLiteral("update"));
        old.path = dir.filePath(QStringLiteral("old"));
        return update.create() && old.create();
    }
    // The old installation is exactly as created.
    bool oldUntouched(const QStringList &expectedFiles) const
    {
        return filesBelow(old.path) == expectedFiles && readFile(old.programPath()) == old.program()
            && readFile(old.path + "/help.html") == old.help && readFile(old.path + "/history.txt") == old.history;
    }
};

const QStringList OldFiles{QStringLiteral("help.html"), QStringLiteral("history.txt"), QStringLiteral("quillon_old")};
const QStringList UpdatedFiles{QStringLiteral("data/sitemap.css"), QStringLiteral("help.html"),
                               QStringLiteral("history.txt"), QStringLiteral("quillon_old")};

} // namespace

class TestUpdate : public QObject {
    Q_OBJECT
private slots:
    void copyPlan()
    {
        const CopyPlan plan = makeCopyPlan(QStringLiteral("/u"), QStringLiteral("/t/quillon_old"));
        QCOMPARE(plan.targetFolder, QStringLiteral("/t"));
        QCOMPARE(plan.programName, QStringLiteral("quillon_old"));
        QCOMPARE(plan.steps.size(), 4);
        QCOMPARE(plan.steps[0].source, QStringLiteral("/u/quillon"));
        QCOMPARE(plan.steps[0].target, QStringLiteral("/t/quillon_old"));
        QVERIFY(plan.steps[0].program);
        QCOMPARE(plan.steps[1].target, QStringLiteral("/t/help.html"));
        QCOMPARE(plan.steps[2].target, QStringLiteral("/t/history.txt"));
        QCOMPARE(plan.steps[3].source, QStringLiteral("/u/data/sitemap.css"));
        QCOMPARE(plan.steps[3].target, QStringLiteral("/t/data/sitemap.css"));
        QVERIFY(plan.steps[3].onlyIfMissing);
        QVERIFY(!plan.steps[1].program && !plan.steps[1].onlyIfMissing);
    }

    // Refused before anything is copied: the old installation stays as it was.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("program"); // bytes of quillon_old
        QTest::addColumn<UpdateResult>("result");
        QTest::addColumn<QString>("message");
        using R = UpdateResult;
        QTest::newRow("6.5.4 too old") << programBytes(quillonMarker("6.5.4")) << R::TooOld << texts::tooOld();
        QTest::newRow("0.1.0 too old") << programBytes(quillonMarker("0.1.0")) << R::TooOld << texts::tooOld();
        QTest::newRow("7.10.0.0 wrong length")
            << programBytes(quillonMarker("7.10.0.0")) << R::WrongProgram << texts::wrongProgram();
        QTest::newRow("6.5 wrong length")
            << programBytes(quillonMarker("6.5")) << R::WrongProgram << texts::wrongProgram();
        QTest::newRow("6.5.x not numeric")
            << programBytes(quillonMarker("6.5.x")) << R::NotNumeric
            << QStringLiteral("バージョン「6.5.x」を数値に変換できませんでした。");
        QTest::newRow("no product name")
            << programBytes("QUILLON-FILEVERSION=7.7.0.0") << R::WrongProgram << texts::wrongProgram();
        QTest::newRow("another product")
            << programBytes("QUILLON-PRODUCTNAME=Other;QUILLON-FILEVERSION=7.7.0.0") << R::WrongProgram
            << texts::wrongProgram();
        QTest::newRow("no marker") << QByteArray("#!/bin/sh\necho hello\n") << R::WrongProgram << texts::wrongProgram();
    }
    void refusals()
    {
        QFETCH(QByteArray, program);
        QFETCH(UpdateResult, result);
        QFETCH(QString, message);
        Scene scene;
        QVERIFY(scene.create());
        QVERIFY(writeFile(scene.old.programPath(), program, Executable));

        const UpdateOutcome outcome = runUpdate(scene.old.programPath(), scene.update.path);
        QCOMPARE(outcome.result, result);
        QCOMPARE(outcome.message, message);
        QVERIFY(!outcome.finished());
        QVERIFY(outcome.replaced.isEmpty());
        QCOMPARE(readFile(scene.old.programPath()), program);
        QCOMPARE(filesBelow(scene.old.path), OldFiles);
    }

    void missingTarget_data()
    {
        QTest::addColumn<QString>("name"); // below the old installation; empty for an empty field
        QTest::newRow("no such file") << QStringLiteral("quillon_gone");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("empty field") << QString();
    }
    void missingTarget()
    {
        QFETCH(QString, name);
        Scene scene;
        QVERIFY(scene.create());
        QVERIFY(QDir(scene.old.path).mkdir(QStringLiteral("folder")));
        const QString path = name.isEmpty() ? QString() : scene.old.path + u'/' + name;
        const UpdateOutcome outcome = runUpdate(path, scene.update.path);
        QCOMPARE(outcome.result, UpdateResult::MissingTarget);
        QCOMPARE(outcome.message, QStringLiteral("実行ファイル「") + path + QStringLiteral("」は存在しませんでした。"));
        QVERIFY(scene.oldUntouched(OldFiles));
    }

    void unreadableVersion()
    {
        Scene scene;
        QVERIFY(scene.create());
        QVERIFY(writeFile(scene.old.programPath(), quillonMarker("7.7.0.0"), Executable)); // not terminated
        const UpdateOutcome outcome = runUpdate(scene.old.programPath(), scene.update.path);
        QCOMPARE(outcome.result, UpdateResult::VersionUnreadable);
        QVERIFY(outcome.message.startsWith(texts::versionUnreadable(scene.old.programPath(), {})));
        QCOMPARE(filesBelow(scene.old.path), OldFiles);
    }

    // The update of "quillon_old": byte-identical copies, the program still executable, the exact report,
    // and data/sitemap.css copied only when missing.
    void updatesOldInstallation_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("withSitemap");
        QTest::newRow("6.5.5 without sitemap.css") << QByteArray("6.5.5") << false;
        QTest::newRow("7.7.0.0 with its own sitemap.css") << QByteArray("7.7.0.0") << true;
    }
    void updatesOldInstallation()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, withSitemap);
        Scene scene;
        scene.old.version = version;
        scene.old.withSitemap = withSitemap;
        QVERIFY(scene.create());

        const UpdateOutcome outcome = runUpdate(scene.old.programPath(), scene.update.path);
        QCOMPARE(outcome.result, UpdateResult::Updated);
        QVERIFY(outcome.finished());
        QCOMPARE(outcome.version, QString::fromLatin1(version));

        QString report = QStringLiteral("「Quillon ver") + QString::fromLatin1(version)
            + QStringLiteral("」から最新版への更新を行いました。");
        if (!withSitemap)
            report += CrLf + QStringLiteral("サイトマップ製作に必要な「sitemap.css」をコピーしました。");
        report += CrLf + CrLf + QStringLiteral("以前使用していた「Quillon」があるフォルダの「quillon_old」を起動して下さい。");
        QCOMPARE(outcome.message, report);
        QCOMPARE(outcome.sitemapCopied, !withSitemap);

        // The new program takes the old name; no "quillon" appears; no temporary file is left.
        QCOMPARE(filesBelow(scene.old.path), UpdatedFiles);
        QCOMPARE(readFile(scene.old.programPath()), scene.update.program);
        QCOMPARE(readFile(scene.old.path + "/help.html"), scene.update.help);
        QCOMPARE(readFile(scene.old.path + "/history.txt"), scene.update.history);
        QCOMPARE(readFile(scene.old.path + "/data/sitemap.css"),
                 withSitemap ? scene.old.sitemap : scene.update.sitemap);
        const QFileInfo program(scene.old.programPath());
        QVERIFY(program.permissions().testFlag(QFileDevice::ExeOwner));
        QCOMPARE(program.permissions() & (QFileDevice::ExeGroup | QFileDevice::ExeOther),
                 QFileDevice::ExeGroup | QFileDevice::ExeOther);
        // The new version is what a later update reads.
        QCOMPARE(runUpdate(scene.old.programPath(), scene.update.path).version, QStringLiteral("7.8.0.0"));
    }

    // The program keeps the permissions of the file it replaces, and stays executable.
    void keepsProgramPermissions()
    {
        Scene scene;
        QVERIFY(scene.create());
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QVERIFY(QFile::setPermissions(scene.old.programPath(), ownerOnly));
        QCOMPARE(runUpdate(scene.old.programPath(), scene.update.path).result, UpdateResult::Updated);
        const auto mask = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(scene.old.programPath()).permissions() & mask, ownerOnly);
    }

    // Run as root over a user's installation: the replaced files stay the user's. Temporary copies
    // left by an interrupted run are removed; files merely named alike, or not ours, stay.
    void keepsOwnerAndSweepsLeftovers()
    {
        if (::geteuid() != 0)
            QSKIP("changes owners: runs as root, as CI does");
        Scene scene;
        QVERIFY(scene.create());
        const QByteArray program = QFile::encodeName(scene.old.programPath());
        QCOMPARE(::chown(program.constData(), 65534, 65534), 0);
        const QString stale = scene.old.path + QStringLiteral("/.help.html.update-Ab12Cd");
        const QString foreign = scene.old.path + QStringLiteral("/.history.txt.update-Zz99Yy");
        const QString alike = scene.old.path + QStringLiteral("/.notes.update-short");
        for (const QString &path : {stale, foreign, alike}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);

        QCOMPARE(runUpdate(scene.old.programPath(), scene.update.path).result, UpdateResult::Updated);
        struct stat st {};
        QCOMPARE(::stat(program.constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, gid_t(65534));
        QCOMPARE(readFile(scene.old.programPath()), scene.update.program);
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(foreign));
        QVERIFY(QFileInfo::exists(alike));
    }

    // A link to the old program updates the installation it points into.
    void followsLinkToProgram()
    {
        Scene scene;
        QVERIFY(scene.create());
        const QString link = scene.dir.filePath(QStringLiteral("quillon-link"));
        QVERIFY(QFile::link(scene.old.programPath(), link));
        const UpdateOutcome outcome = runUpdate(link, scene.update.path);
        QCOMPARE(outcome.result, UpdateResult::Updated);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(scene.old.programPath()), scene.update.program);
    }

    // A missing file in the update folder: nothing is replaced, and the report says so.
    void missingSourceChangesNothing()
    {
        Scene scene;
        QVERIFY(scene.create());
        QVERIFY(QFile::remove(scene.update.path + "/history.txt"));
        const UpdateOutcome outcome = runUpdate(scene.old.programPath(), scene.update.path);
        QCOMPARE(outcome.result, UpdateResult::CopyFailed);
        QVERIFY(!outcome.finished());
        QVERIFY(outcome.replaced.isEmpty());
        const QStringList lines = outcome.message.split(CrLf);
        QCOMPARE(lines.first(), QStringLiteral("「Quillon ver6.5.5」から最新版への更新に失敗しました。"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("「") + scene.old.path + QStringLiteral("/history.txt」にコピーできませんでした")));
        QVERIFY(lines.contains(texts::nothingChanged()));
        QCOMPARE(lines.last(), texts::tryAgain());
        QVERIFY(!outcome.message.contains(QStringLiteral("更新を行いました")));
        QVERIFY(!outcome.message.contains(texts::sitemapCopied()));
        // Untouched, no data folder made, no temporary file left.
        QVERIFY(scene.oldUntouched(OldFiles));
        QVERIFY(!QFileInfo::exists(scene.old.path + "/data"));
    }

    // A read-only target folder: every copy fails, the report says the update failed, nothing changes.
    void readOnlyTargetFolder()
    {
        Scene scene;
        QVERIFY(scene.create());
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(scene.dir.path(), readOnly | QFileDevice::WriteOwner));
        QVERIFY(QFile::setPermissions(scene.old.path, readOnly));

        UpdateOutcome outcome;
        QString why;
        const QString program = scene.old.programPath();
        const QString update = scene.update.path;
        const bool ran = runUnprivileged([&] { return runUpdate(program, update); }, &outcome, &why);
        QFile::setPermissions(scene.old.path, readOnly | QFileDevice::WriteOwner);
        if (!ran)
            QSKIP(qPrintable(why));

        QCOMPARE(outcome.result, UpdateResult::CopyFailed);
        const QStringList lines = outcome.message.split(CrLf);
        QCOMPARE(lines.first(), QStringLiteral("「Quillon ver6.5.5」から最新版への更新に失敗しました。"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("「") + program + QStringLiteral("」にコピーできませんでした")));
        QVERIFY(lines.contains(texts::nothingChanged()));
        QVERIFY(!outcome.message.contains(QStringLiteral("更新を行いました")));
        QVERIFY(!outcome.message.contains(texts::sitemapCopied()));
        QVERIFY(!outcome.message.contains(QStringLiteral("を起動して下さい")));
        QVERIFY(scene.oldUntouched(OldFiles));
    }

    // A copy that fails after the program was renamed into place: the report names both, truthfully.
    void failureAfterProgramReportsWhatChanged()
    {
        Scene scene;
        QVERIFY(scene.create());
        // A folder where help.html should be: staging succeeds, the rename over it fails.
        QVERIFY(QFile::remove(scene.old.path + "/help.html"));
        QVERIFY(QDir(scene.old.path).mkpath(QStringLiteral("help.html/keep")));

        const UpdateOutcome outcome = runUpdate(scene.old.programPath(), scene.update.path);
        QCOMPARE(outcome.result, UpdateResult::CopyFailed);
        QCOMPARE(outcome.replaced, QStringList{scene.old.programPath()});
        QVERIFY(!outcome.sitemapCopied);
        const QStringList lines = outcome.message.split(CrLf);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], texts::failureHead(QStringLiteral("6.5.5")));
        QVERIFY(lines[1].startsWith(QStringLiteral("「") + scene.old.path + QStringLiteral("/help.html」にコピーできませんでした")));
        QCOMPARE(lines[2], texts::alreadyReplaced(scene.old.programPath()));
        QCOMPARE(lines[3], texts::tryAgain());
        // The program is the new one, whole; history.txt and the missing sitemap.css stay as they were.
        QCOMPARE(readFile(scene.old.programPath()), scene.update.program);
        QCOMPARE(readFile(scene.old.path + "/history.txt"), scene.old.history);
        QCOMPARE(filesBelow(scene.old.path), (QStringList{QStringLiteral("history.txt"), QStringLiteral("quillon_old")}));
        QVERIFY(QFileInfo(scene.old.path + "/help.html/keep").isDir());
        QVERIFY(!QFileInfo::exists(scene.old.path + "/data"));
    }
};

QUILLON_TEST(TestUpdate)
#include "tst_update.moc"
