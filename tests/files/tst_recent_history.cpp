// The history dialog and the auto-save sound in a real main window.
#include "files/auto_save_sound.h"
#include "files/recent_file_list_dialog.h"
#include "files/recent_history.h"
#include "app/recent_history_command.h"

#include "shell_fixture.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;
using quillon::testing::Shell;

class TestRecentHistory : public QObject {
    Q_OBJECT
private slots:
    void shownPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("desktop") << "/home/u/Desktop/a.html" << "[ﾃﾞｽｸﾄｯﾌﾟ]a.html";
        QTest::newRow("desktop in another case") << "/HOME/u/desktop/sub/b.css" << "[ﾃﾞｽｸﾄｯﾌﾟ]sub/b.css";
        QTest::newRow("documents") << "/home/u/Documents/c.txt" << "[ﾏｲﾄﾞｷｭﾒﾝﾄ]c.txt";
        QTest::newRow("a folder that only begins alike") << "/home/u/Desktop2/d.html" << "/home/u/Desktop2/d.html";
        QTest::newRow("elsewhere") << "/srv/www/index.html" << "/srv/www/index.html";
    }
    void shownPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(ShownHistoryPath(path, {QStringLiteral("/home/u/Desktop"), QStringLiteral("/home/u/Documents/")}), shown);
    }

    void thousands_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("three digits") << qint64(999) << "999";
        QTest::newRow("four digits") << qint64(1000) << "1,000";
        QTest::newRow("seven digits") << qint64(1234567) << "1,234,567";
    }
    void thousands()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(ThousandsSeparated(value), text);
    }

    // Gone files are not shown but stay in the history; removing writes the file and the menu;
    // opening moves the opened file to the top.
    void dialogRemovesAndOpens()
    {
        Shell s;
        const QString a = s.write(QStringLiteral("a.html"), QByteArray(1500, 'x'));
        const QString b = s.write(QStringLiteral("b.css"), "p{}");
        const QString gone = s.path(QStringLiteral("gone.txt"));
        QVERIFY(s.shell->recentMenu().files().store({a, gone, b}));
        s.shell->recentMenu().recent(QStringLiteral("?"));

        RecentHistoryCommand command(*s.form, *s.shell);
        int runs = 0;
        int rows = 0, rowsAfterRemove = 0;
        QStringList sizeAndType, checkedAll, checkedNone;
        QString toggledCaption;
        command.execDialog = [&](TRecentFileList &dialog) {
            ++runs;
            QTreeWidget *list = dialog.list();
            if (runs == 1) {
                rows = list->topLevelItemCount();
                sizeAndType = {list->topLevelItem(0)->text(1), list->topLevelItem(1)->text(2)};
                auto *all = dialog.findChild<QPushButton *>(QStringLiteral("btnSelectAll"));
                all->click();
                checkedAll = dialog.checkedPaths();
                toggledCaption = all->text();
                all->click();
                checkedNone = dialog.checkedPaths();
                list->topLevelItem(0)->setCheckState(0, Qt::Checked);
                dialog.findChild<QPushButton *>(QStringLiteral("btnDelete"))->click();
                rowsAfterRemove = list->topLevelItemCount();
                return 0;
            }
            list->topLevelItem(0)->setCheckState(0, Qt::Checked);
            dialog.findChild<QPushButton *>(QStringLiteral("btnOpen"))->click();
            return dialog.result();
        };
        command.actRecent();
        QCOMPARE(rows, 2);
        QCOMPARE(sizeAndType, (QStringList{QStringLiteral("1,500"), QStringLiteral("CSS")}));
        QCOMPARE(checkedAll, (QStringList{a, b}));
        QCOMPARE(toggledCaption, QStringLiteral("全解除(&A)"));
        QVERIFY(checkedNone.isEmpty());
        QCOMPARE(rowsAfterRemove, 1);
        QCOMPARE(s.recent(), (QStringList{gone, b}));
        QCOMPARE(s.shell->recentMenu().menu()->actions().size(), 2);

        command.actRecent();
        QCOMPARE(s.docs().documents().size(), 1);
        QCOMPARE(s.docs().activeChild()->path(), b);
        QCOMPARE(s.recent().first(), b);
    }

    void missingHistorySaysSo()
    {
        Shell s;
        QFile::remove(s.shell->recentMenu().files().filePath());
        RecentHistoryCommand command(*s.form, *s.shell);
        command.execDialog = [](TRecentFileList &) -> int { qFatal("no dialog expected"); };
        command.actRecent();
        QCOMPARE(s.prompter.asked().size(), 1);
        QCOMPARE(s.prompter.asked().first().text, QStringLiteral("履歴が見つかりませんでした。"));
    }

    void autoSaveSoundFollowsTheSetting()
    {
        Shell s;
        const QString wav = s.write(QStringLiteral("data/autosave.wav"), QByteArray("RIFF"));
        AutoSaveSound sound(wav, s.settings);
        sound.attach(s.shell->autoSave());
        s.settings.chkAutoSaveSound = false;
        s.shell->autoSave().hooks().playSound();
        QVERIFY(!sound.started());
        s.settings.chkAutoSaveSound = true;
        s.shell->autoSave().hooks().playSound();
        QCOMPARE(sound.started(), AutoSaveSound::available());
        QFile::remove(wav);
        sound.play();
        QVERIFY(!sound.started());
    }
};

QUILLON_TEST(TestRecentHistory)
#include "tst_recent_history.moc"
