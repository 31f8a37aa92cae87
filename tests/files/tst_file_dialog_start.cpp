// Where the open and save dialogs start, and that their columns fit what they list.
#include "files/file_dialog_start.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

// Each test builds its own folders or dialog, so the slots share no state except the remembered
// last folder, which lastFolderIsTheChosenFilesFolder sets.
class TestFileDialogStart : public QObject {
    Q_OBJECT
private slots:
    void startFolder_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("expected");
        // Paths in these rows are relative and are resolved under a temporary folder that holds
        // only site and other, so any row naming gone points at a folder that does not exist.
        QTest::newRow("saved document") << "site/index.html" << "other" << "site";
        QTest::newRow("new document: last folder") << "" << "other" << "other";
        QTest::newRow("document's folder gone: last folder") << "gone/index.html" << "other" << "other";
        QTest::newRow("nothing known") << "" << "" << "";
        QTest::newRow("last folder gone") << "" << "gone" << "";
    }
    void startFolder()
    {
        QFETCH(QString, active);
        QFETCH(QString, last);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("site")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("other")));
        // An empty entry stays empty rather than becoming the temporary folder, so the rows with
        // nothing known can expect an empty result.
        const auto in = [&](const QString &relative) { return relative.isEmpty() ? relative : dir.filePath(relative); };
        QCOMPARE(fileDialogStartFolder(in(active), in(last)), in(expected));
    }

    void lastFolderIsTheChosenFilesFolder()
    {
        // Both chosen files share /srv/www, and that folder is what gets remembered; the paths
        // need not exist on disk.
        rememberFileDialogChoice({QStringLiteral("/srv/www/a.html"), QStringLiteral("/srv/www/b.html")});
        QCOMPARE(lastFileDialogFolder(), QStringLiteral("/srv/www"));
        rememberFileDialogChoice({}); // a cancelled dialog changes nothing
        QCOMPARE(lastFileDialogFolder(), QStringLiteral("/srv/www"));
    }

    void columnsFitTheirContents()
    {
        QTemporaryDir dir;
        // Sixty x characters after the non-ASCII prefix make the name wider than a 500-pixel
        // dialog could show unless its column and the dialog both grow.
        const QString longName = QStringLiteral("とても長い名前のファイル_%1.html").arg(QString(60, u'x'));
        QFile f(dir.filePath(longName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QFileDialog dialog(nullptr, QStringLiteral("ﾌｧｲﾙを開く"));
        dialog.resize(500, 400);
        prepareFileDialog(dialog, dir.path());
        QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        dialog.show();
        // The lookup goes by object name, and the check fails if the dialog has no tree view with
        // that name.
        auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(tree);
        // The file system model fills in the folder after the dialog is shown, so the test waits
        // until it lists the one file it holds.
        QTRY_COMPARE(tree->model()->rowCount(tree->rootIndex()), 1);
        const int needed = tree->fontMetrics().horizontalAdvance(longName);
        // Section 0 is the name column, and it must be at least as wide as the long name drawn in
        // the tree's font.
        QTRY_VERIFY(tree->header()->sectionSize(0) >= needed);
        // The dialog itself has grown past the 500 pixels it was resized to.
        QVERIFY(dialog.width() > 500);
    }
};

QUILLON_TEST(TestFileDialogStart)
#include "tst_file_dialog_start.moc"
