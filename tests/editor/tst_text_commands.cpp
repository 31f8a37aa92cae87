// The text rewrites of the editing commands: trims, blank conversions, line ends, line sorting,
// the text between tags, the head of a page, the line-jump row and the scrolling rule.
#include "editor/line_sort.h"
#include "editor/page_head.h"
#include "editor/text_commands.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

// Both types fill QTest data columns and must be registered meta-types for addColumn and QFETCH.
Q_DECLARE_METATYPE(quillon::TrimSide)
Q_DECLARE_METATYPE(quillon::ScrollTarget)

class TestTextCommands : public QObject {
    Q_OBJECT
private slots:
    // Trimming works per line and keeps each line's own end, CR LF, LF or CR; spaces, tabs and
    // control bytes such as 0x01 and 0x7F go, the full-width space stays, and no end is added to a
    // last line that had none.
    void trims_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<TrimSide>("side");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("both, CR LF lines") << QByteArray(" \ta \r\n  b\t\r\n") << TrimSide::Both << QByteArray("a\r\nb\r\n");
        QTest::newRow("left only") << QByteArray("  a  \r\n") << TrimSide::Left << QByteArray("a  \r\n");
        QTest::newRow("right only") << QByteArray("  a  \r\n") << TrimSide::Right << QByteArray("  a\r\n");
        QTest::newRow("selection ends mid-line: no end added") << QByteArray("  a\r\n  b  ") << TrimSide::Both << QByteArray("a\r\nb");
        QTest::newRow("no final end stays without one") << QByteArray("x \r\ny ") << TrimSide::Right << QByteArray("x\r\ny");
        QTest::newRow("raw LF and CR ends kept") << QByteArray(" a \n b \r c ") << TrimSide::Both << QByteArray("a\nb\rc");
        QTest::newRow("control characters go too") << QByteArray("\x01 a\x7F") << TrimSide::Both << QByteArray("a");
        QTest::newRow("blank lines become empty") << QByteArray("   \r\n\t\r\n") << TrimSide::Both << QByteArray("\r\n\r\n");
        QTest::newRow("full-width space is text") << QByteArray("　a　") << TrimSide::Both << QByteArray("　a　");
    }
    void trims()
    {
        QFETCH(QByteArray, text);
        QFETCH(TrimSide, side);
        QFETCH(QByteArray, expected);
        QCOMPARE(trimLines(text, side), expected);
    }

    // blanks() feeds the tabsToSpaces result into spacesToTabs. A tab becomes width spaces
    // wherever it stands, so a TAB b gives four spaces; back, runs of width spaces become tabs
    // from the run's left, so five spaces give a tab and one space.
    void blanks_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("tabsToBlanks");
        QTest::addColumn<QByteArray>("blanksToTabs");
        QTest::newRow("a TAB b at width 4, not aligned") << QByteArray("a\tb") << 4 << QByteArray("a    b") << QByteArray("a\tb");
        QTest::newRow("runs scanned from the left") << QByteArray("     x") << 4 << QByteArray("     x") << QByteArray("\t x");
        QTest::newRow("two tabs at width 2") << QByteArray("\t\t") << 2 << QByteArray("    ") << QByteArray("\t\t");
        QTest::newRow("short runs stay") << QByteArray("a  b") << 4 << QByteArray("a  b") << QByteArray("a  b");
        // At width 1 the single space between the kanji is a full run and turns back into a tab.
        QTest::newRow("multibyte text untouched") << QByteArray("漢\t字") << 1 << QByteArray("漢 字") << QByteArray("漢\t字");
    }
    void blanks()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QFETCH(QByteArray, tabsToBlanks);
        QFETCH(QByteArray, blanksToTabs);
        QCOMPARE(tabsToSpaces(text, width), tabsToBlanks);
        QCOMPARE(spacesToTabs(tabsToBlanks, width), blanksToTabs);
    }

    // LF followed by CR is no pair; each is one end, and both are removed.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("ab");
        QTest::newRow("lone CR before a character keeps it") << QByteArray("a\rb") << QByteArray("ab");
        QTest::newRow("lone CR before a multibyte character") << QByteArray("a\r漢") << QByteArray("a漢");
        QTest::newRow("LF and LF CR are two ends") << QByteArray("a\n\rb") << QByteArray("ab");
        QTest::newRow("nothing to remove") << QByteArray("abc") << QByteArray("abc");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(removeLineEnds(text), expected);
    }

    void sortRange_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QByteArray>("sorted");
        const QByteArray text("c\r\nb\r\na\r\nz\r\n");
        // Bytes: c at 0, b at 3, a at 6, z at 9, each followed by CR LF. End 7 lies inside row 2,
        // so the range runs to the end of that row's text without its CR LF; end 6 is row 2's
        // start, so only rows 0 and 1 are taken, with their ends.
        QTest::newRow("mid-line ends widen to whole lines") << text << 1 << 7 << QByteArray("c\r\nb\r\na") << QByteArray("a\r\nb\r\nc");
        QTest::newRow("end at a row start takes no further line") << text << 0 << 6 << QByteArray("c\r\nb\r\n") << QByteArray("b\r\nc\r\n");
        QTest::newRow("raw LF lines") << QByteArray("b\na\n") << 0 << 3 << QByteArray("b\na") << QByteArray("a\nb");
        // End 30 is the whole text, four 6-byte rows and three CR LF; both kana rows sort before
        // the kanji, with あい kept before アイ.
        QTest::newRow("Japanese order: kana before kanji, hiragana ~ katakana")
            << QByteArray("漢字\r\nかな\r\nあい\r\nアイ") << 0 << 30 << QByteArray("漢字\r\nかな\r\nあい\r\nアイ")
            << QByteArray("あい\r\nアイ\r\nかな\r\n漢字");
        // The whole 11 bytes: duplicates stay, and the final CR LF stays at the end of the sorted
        // block.
        QTest::newRow("duplicates and a final end") << QByteArray("b\r\na1\r\na1\r\n") << 0 << 11
                                                      << QByteArray("b\r\na1\r\na1\r\n") << QByteArray("a1\r\na1\r\nb\r\n");
    }
    void sortRange()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QByteArray, lines);
        QFETCH(QByteArray, sorted);
        const ByteRange range = wholeLines(text, start, end);
        QCOMPARE(text.mid(range.start, range.length), lines);
        QCOMPARE(sortLines(lines), sorted);
    }

    // In "b a", CR LF, "c", CR LF: 1-2 widens to "b a"; 0-5 ends at row 1's start and takes "b a"
    // with its CR LF, still one line since a final end adds none; 0-6 reaches c, making two. Every
    // range starts at 0, so mid(0, length) is the range.
    void oneLineIsNoSort()
    {
        const QByteArray text("b a\r\nc\r\n");
        // A selection inside one row, and one that ends at the next row's start, hold one line.
        QCOMPARE(lineCount(text.mid(0, wholeLines(text, 1, 2).length)), 1);
        QCOMPARE(lineCount(text.mid(0, wholeLines(text, 0, 5).length)), 1);
        QCOMPARE(lineCount(text.mid(0, wholeLines(text, 0, 6).length)), 2);
    }

    void textBetweenTags_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        // The range starts after the nearest > left of the caret, past spaces, tabs and line
        // breaks, and runs to the next < or the end: here > is at 2 and two spaces follow, so
        // start 5, up to < at 10, length 5.
        QTest::newRow("inside an element") << QByteArray("<p>  hello</p>") << 8 << 5 << 5;
        QTest::newRow("line breaks after > skipped") << QByteArray("<td>\r\n\tx</td>") << 8 << 7 << 1;
        QTest::newRow("to the end without <") << QByteArray("<br>tail") << 6 << 4 << 4;
        QTest::newRow("no > on the left") << QByteArray("plain <b>") << 3 << -1 << 0;
        QTest::newRow("multibyte text") << QByteArray("<p>漢字</p>") << 6 << 3 << 6;
    }
    void textBetweenTags()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, caret);
        QFETCH(int, start);
        QFETCH(int, length);
        const auto range = quillon::textBetweenTags(text, caret);
        if (start < 0) {
            QVERIFY(!range);
            return;
        }
        QVERIFY(range);
        QCOMPARE(*range, (ByteRange{start, length}));
    }

    void headText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected"); // "-" for none
        // The expected heads keep the title element with no text, the body start tag, the line
        // break after it and the indent before </body>, dropping the rest of the body; tags match
        // in any case and stay as written, and > inside a quoted value does not end the tag.
        QTest::newRow("title text dropped, body emptied")
            << QByteArray("<html><head><title>Old</title></head>\r\n<body class=\"x\">\r\n<p>text</p>\r\n</body></html>")
            << QByteArray("<html><head><title></title></head>\r\n<body class=\"x\">\r\n</body></html>");
        QTest::newRow("> inside a quoted body attribute")
            << QByteArray("<BODY onload=\"a>b\">x</BODY>") << QByteArray("<BODY onload=\"a>b\"></BODY>");
        QTest::newRow("<bodyx> is no body") << QByteArray("<bodyx>text</bodyx>") << QByteArray("-");
        QTest::newRow("no body") << QByteArray("<p>only</p>") << QByteArray("-");
        QTest::newRow("body never closed") << QByteArray("<body><p>") << QByteArray("-");
        QTest::newRow("upper-case title kept as written")
            << QByteArray("<TITLE>T</TITLE><body>\r\n  x\r\n  </body>") << QByteArray("<TITLE></TITLE><body>\r\n  </body>");
    }
    void headText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        const auto head = pageHeadText(text);
        if (expected == "-") {
            QVERIFY(!head);
            return;
        }
        QVERIFY(head);
        QCOMPARE(*head, expected);
    }

    void lineJumpRow_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("row");
        // The answer is a line counted from 1 and becomes a row counted from 0, clamped to the
        // last row; text that is no number, or a negative one, goes to row 0.
        QTest::newRow("line 1 is row 0") << QStringLiteral("1") << 10 << 0;
        QTest::newRow("line n is row n-1") << QStringLiteral("5") << 10 << 4;
        QTest::newRow("the last line") << QStringLiteral("10") << 10 << 9;
        QTest::newRow("past the end clamps to the last row") << QStringLiteral("11") << 10 << 9;
        QTest::newRow("not a number goes to the top") << QStringLiteral("x") << 10 << 0;
        QTest::newRow("negative goes to the top") << QStringLiteral("-3") << 10 << 0;
    }
    void lineJumpRow()
    {
        QFETCH(QString, answer);
        QFETCH(int, rows);
        QFETCH(int, row);
        QCOMPARE(quillon::lineJumpRow(answer, rows), row);
    }

    void scrollRule_data()
    {
        // The list holds, in order, caret row, caret column, total rows, visible rows and visible
        // columns.
        QTest::addColumn<QList<int>>("caretRowColRowsVisibleRowsVisibleCols");
        QTest::addColumn<bool>("wrapping");
        QTest::addColumn<ScrollTarget>("expected");
        QTest::newRow("short text stays at the top") << QList<int>{5, 0, 10, 20, 80} << false << ScrollTarget{0, 0};
        // With 20 visible rows the top row is the caret row less a quarter of them, 100 - 5 = 95;
        // for caret row 2 that gives -3, clamped to 0.
        QTest::newRow("a quarter of the rows above the caret") << QList<int>{100, 0, 200, 20, 80} << false << ScrollTarget{95, 0};
        QTest::newRow("near the top never negative") << QList<int>{2, 0, 200, 20, 80} << false << ScrollTarget{0, 0};
        // With 80 visible columns the left column is 120 - 40 = 80.
        QTest::newRow("far column: half the columns left of it") << QList<int>{0, 120, 1, 20, 80} << false << ScrollTarget{0, 80};
        QTest::newRow("wrapping never scrolls sideways") << QList<int>{0, 120, 1, 20, 80} << true << ScrollTarget{0, 0};
    }
    void scrollRule()
    {
        QFETCH(QList<int>, caretRowColRowsVisibleRowsVisibleCols);
        QFETCH(bool, wrapping);
        QFETCH(ScrollTarget, expected);
        const QList<int> &v = caretRowColRowsVisibleRowsVisibleCols;
        QCOMPARE(scrollFor(v[0], v[1], v[2], v[3], v[4], wrapping), expected);
    }
};

QUILLON_TEST(TestTextCommands)
#include "tst_text_commands.moc"
