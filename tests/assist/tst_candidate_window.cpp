// The candidate window: placement, filling, the typed filter and the arrow keys, and that showing
// it never takes the focus from the window the user types in.
#include "assist/candidate_placement.h"
#include "assist/candidate_window.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestCandidateWindow : public QObject {
    Q_OBJECT
private slots:
    void placement_data()
    {
        QTest::addColumn<QPoint>("caret");
        QTest::addColumn<QPoint>("expected");
        // Screen 1280x800, window 220x120, text height 16.
        QTest::newRow("below the caret") << QPoint(100, 200) << QPoint(100, 216);
        QTest::newRow("above it near the bottom") << QPoint(100, 700) << QPoint(100, 580);
        QTest::newRow("moved in from the right") << QPoint(1200, 200) << QPoint(1060, 216);
        QTest::newRow("exactly fitting at the bottom") << QPoint(0, 664) << QPoint(0, 680);
    }
    void placement()
    {
        QFETCH(QPoint, caret);
        QFETCH(QPoint, expected);
        QCOMPARE(candidateWindowPosition(caret, 16, QSize(220, 120), QRect(0, 0, 1280, 800)), expected);
    }

    void fillFilterAndArrows()
    {
        Tkh window;
        window.fill({{"tt", "<tt>|</tt>"}, {"TABLE", "<table>|</table>"}, {"textarea", "<textarea>|</textarea>"}});
        QCOMPARE(window.items().front().caption, std::string("TABLE"));   // sorted without case
        QCOMPARE(window.lskouho()->columnWidth(0), 75);
        QCOMPARE(window.lskouho()->columnWidth(1), 145);
        window.applyFilter("t");
        QCOMPARE(window.selected()->caption, std::string("TABLE"));
        window.applyFilter("te");
        QCOMPARE(window.selected()->caption, std::string("textarea"));
        window.applyFilter("tx");
        QCOMPARE(window.selectedIndex(), -1);
        window.moveSelection(-1);   // nothing selected: Up takes the last
        QCOMPARE(window.selectedIndex(), 2);
        window.moveSelection(1);    // Down on the last clears
        QCOMPARE(window.selectedIndex(), -1);
        window.selectIndex(0);
        window.moveSelection(-1);   // Up on the first clears
        QCOMPARE(window.selectedIndex(), -1);
        window.fill({{"b", "x"}, {"a", "y"}}, false);
        QCOMPARE(window.items().front().caption, std::string("b"));
    }

    void showingKeepsTheFocus()
    {
        QWidget main;
        auto *edit = new QLineEdit(&main);
        main.show();
        QApplication::setActiveWindow(&main);
        edit->setFocus();
        Tkh window(&main);
        window.setListFont(QStringLiteral("Monospace"), 9, 8);
        QCOMPARE(window.height(), QFontMetrics(window.lskouho()->font()).height() * 7 + 27);
        window.fill({{"a", "b"}});
        window.KhShow(QPoint(10, 10), 14);
        QVERIFY(window.isVisible());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QCOMPARE(QApplication::focusWidget(), edit);
        window.HideKh();
        QVERIFY(!window.isVisible());
    }
};

QUILLON_TEST(TestCandidateWindow)
#include "tst_candidate_window.moc"
