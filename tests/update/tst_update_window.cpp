// The window Tmf of quillon-update, offscreen, with its messages caught.
#include "update/update_window.h"
#include "update/update_texts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"
#include "update_fixture.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

struct Shown {
    Tmf::MessageKind kind;
    QString text;
};

} // namespace

class TestTmf : public QObject {
    Q_OBJECT
private slots:
    void controls()
    {
        Tmf mf(QStringLiteral("/nowhere"));
        QCOMPARE(mf.objectName(), QStringLiteral("mf"));
        QCOMPARE(mf.windowTitle(), QStringLiteral("旧ﾊﾞｰｼﾞｮﾝからのｱｯﾌﾟﾃﾞｰﾄ"));
        QCOMPARE(mf.minimumSize(), QSize(371, 113));
        QCOMPARE(mf.maximumSize(), QSize(371, 113));
        const auto groups = mf.findChildren<QGroupBox *>();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first()->title(), QStringLiteral(" 旧ﾊﾞｰｼﾞｮﾝの「Quillon」の実行ﾌｧｲﾙを指定して下さい... "));
        QCOMPARE(mf.txtExeFN()->objectName(), QStringLiteral("txtExeFN"));
        QCOMPARE(mf.txtExeFN()->parentWidget(), groups.first());
        QCOMPARE(mf.btnExeFN()->parentWidget(), groups.first());
        QCOMPARE(mf.btnExeFN()->text(), QStringLiteral("..."));
        QCOMPARE(mf.btnUpdate()->text(), QStringLiteral("&Update"));
        QCOMPARE(mf.btnCancel()->text(), QStringLiteral("&Cancel"));
        QCOMPARE(mf.btnHelp()->text(), QStringLiteral("&Help"));
        QVERIFY(mf.btnUpdate()->isDefault());
        QVERIFY(mf.btnUpdate()->font().bold());
        QVERIFY(!mf.btnCancel()->font().bold());
        for (const char *name : {"txtExeFN", "btnExeFN", "btnUpdate", "btnCancel", "btnHelp"})
            QVERIFY2(mf.findChild<QWidget *>(QString::fromLatin1(name)), name);
        QCOMPARE(update_texts::applicationTitle(), QStringLiteral("Update"));
    }

    // Every control lies inside the fixed window.
    void controlsFitTheWindow()
    {
        Tmf mf(QStringLiteral("/nowhere"));
        mf.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mf));
        for (QWidget *w : {static_cast<QWidget *>(mf.btnUpdate()), static_cast<QWidget *>(mf.btnCancel()),
                           static_cast<QWidget *>(mf.btnHelp()), static_cast<QWidget *>(mf.btnExeFN()),
                           static_cast<QWidget *>(mf.txtExeFN())}) {
            const QRect inWindow(w->mapTo(&mf, QPoint(0, 0)), w->size());
            QVERIFY2(mf.rect().contains(inWindow), qPrintable(w->objectName()));
        }
    }

    void chooserFillsField_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("field");
        QTest::newRow("a file chosen") << QStringLiteral("/opt/quillon/quillon") << QStringLiteral("/opt/quillon/quillon");
        QTest::newRow("dialog cancelled") << QString() << QStringLiteral("/before");
    }
    void chooserFillsField()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, field);
        Tmf mf(QStringLiteral("/nowhere"));
        mf.txtExeFN()->setText(QStringLiteral("/before"));
        QString offered;
        mf.setFileChooser([&](QWidget *, const QString &current) {
            offered = current;
            return chosen;
        });
        QTest::mouseClick(mf.btnExeFN(), Qt::LeftButton);
        QCOMPARE(offered, QStringLiteral("/before"));
        QCOMPARE(mf.txtExeFN()->text(), field);
    }

    void helpDoesNothingCancelCloses()
    {
        Tmf mf(QStringLiteral("/nowhere"));
        QList<Shown> shown;
        mf.setMessageSink([&](Tmf::MessageKind kind, const QString &text) { shown << Shown{kind, text}; });
        mf.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mf));
        QTest::mouseClick(mf.btnHelp(), Qt::LeftButton);
        QVERIFY(mf.isVisible());
        QVERIFY(shown.isEmpty());
        QTest::mouseClick(mf.btnCancel(), Qt::LeftButton);
        QVERIFY(!mf.isVisible());
        QVERIFY(shown.isEmpty());
    }

    // A refusal is shown and the window stays for another try.
    void refusalKeepsWindow()
    {
        Tmf mf(QStringLiteral("/nowhere"));
        QList<Shown> shown;
        mf.setMessageSink([&](Tmf::MessageKind kind, const QString &text) { shown << Shown{kind, text}; });
        mf.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mf));
        mf.txtExeFN()->setText(QStringLiteral("/no/such/quillon"));
        QTest::mouseClick(mf.btnUpdate(), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Tmf::MessageKind::Warning);
        QCOMPARE(shown[0].text, QStringLiteral("実行ファイル「/no/such/quillon」は存在しませんでした。"));
        QVERIFY(mf.isVisible());
    }

    // Enter in the field runs the update (the default button); the report is shown and the window closes.
    void updateShowsReportAndCloses()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        UpdateFolder update;
        update.path = dir.filePath(QStringLiteral("update"));
        OldInstallation old;
        old.path = dir.filePath(QStringLiteral("old"));
        old.withSitemap = true;
        QVERIFY(update.create() && old.create());

        Tmf mf(update.path);
        QList<Shown> shown;
        mf.setMessageSink([&](Tmf::MessageKind kind, const QString &text) { shown << Shown{kind, text}; });
        mf.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mf));
        mf.txtExeFN()->setText(old.programPath());
        mf.txtExeFN()->setFocus();
        QTest::keyClick(mf.txtExeFN(), Qt::Key_Return);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Tmf::MessageKind::Information);
        QCOMPARE(shown[0].text, QStringLiteral("「Quillon ver6.5.5」から最新版への更新を行いました。\r\n\r\n"
                                               "以前使用していた「Quillon」があるフォルダの「quillon_old」を起動して下さい。"));
        QVERIFY(!mf.isVisible());
        QCOMPARE(readFile(old.programPath()), update.program);
    }

    // A failed copy is shown as an error and the window stays.
    void failedCopyKeepsWindow()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        UpdateFolder update;
        update.path = dir.filePath(QStringLiteral("update"));
        OldInstallation old;
        old.path = dir.filePath(QStringLiteral("old"));
        QVERIFY(update.create() && old.create());
        QVERIFY(QFile::remove(update.path + "/quillon"));

        Tmf mf(update.path);
        QList<Shown> shown;
        mf.setMessageSink([&](Tmf::MessageKind kind, const QString &text) { shown << Shown{kind, text}; });
        mf.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mf));
        mf.txtExeFN()->setText(old.programPath());
        QTest::mouseClick(mf.btnUpdate(), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Tmf::MessageKind::Error);
        QVERIFY(shown[0].text.startsWith(update_texts::failureHead(QStringLiteral("6.5.5"))));
        QVERIFY(mf.isVisible());
        QCOMPARE(readFile(old.programPath()), old.program());
    }
};

class TestUpdateFolder : public QObject {
    Q_OBJECT
private slots:
    // The build lays out the update folder with the updater and the files it copies.
    void builtFolderHoldsTheFiles()
    {
        const QString folder = QStringLiteral(QUILLON_UPDATE_FOLDER);
        for (const char *name : {"quillon-update", "help.html", "history.txt", "data/sitemap.css"})
            QVERIFY2(QFileInfo(folder + u'/' + QString::fromLatin1(name)).isFile(), name);
        QVERIFY(QFileInfo(folder + "/quillon-update").permissions().testFlag(QFileDevice::ExeOwner));
        if (QFileInfo::exists(QStringLiteral(QUILLON_BIN_DIR "/quillon")))
            QVERIFY(QFileInfo(folder + "/quillon").isFile());
    }

    // With the editor built, an update from the real update folder works end to end.
    void updatesFromBuiltFolder()
    {
#ifndef QUILLON_EDITOR_MARKED
        QSKIP("the program `quillon` does not link quillon_version_marker yet");
#endif
        const QString folder = QStringLiteral(QUILLON_UPDATE_FOLDER);
        QVERIFY(QFileInfo(folder + "/quillon").isFile());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        OldInstallation old;
        old.path = dir.path();
        QVERIFY(old.create());
        const UpdateOutcome outcome = runUpdate(old.programPath(), folder);
        QCOMPARE(outcome.result, UpdateResult::Updated);
        QCOMPARE(readFile(old.programPath()), readFile(folder + "/quillon"));
        QVERIFY(QFileInfo(old.programPath()).permissions().testFlag(QFileDevice::ExeOwner));
    }
};

QUILLON_TEST(TestTmf)
QUILLON_TEST(TestUpdateFolder)
#include "tst_update_window.moc"
