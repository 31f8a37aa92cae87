// Tags and element ranges around the caret: range selection, the jump to the partner, deleting a
// tag or a pair, moving between tags, and removing a comment.
#include "assist/tag_commands.h"
#include "assist/tag_ranges.h"

#include <QtTest>

#include "grammar_fixture.h"
#include "tag_marks.h"
#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

const ActiveGrammar &loose()
{
    static const ActiveGrammar g = grammarOf("loose");
    return g;
}

} // namespace

class TestTagRanges : public QObject {
    Q_OBJECT
private slots:
    void checkTagRange_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("outer of nested same-name elements")
            << QByteArray("<div>‸<div>in</div></div>") << QByteArray("«<div><div>in</div></div>»");
        QTest::newRow("inner of nested same-name elements")
            << QByteArray("<div><div>‸in</div></div>") << QByteArray("<div>«<div>in</div>»</div>");
        QTest::newRow("from the outer end tag")
            << QByteArray("<div><div>in</div></div>‸") << QByteArray("«<div><div>in</div></div>»");
        QTest::newRow("from the inner end tag")
            << QByteArray("<div><div>in</div>‸</div>") << QByteArray("<div>«<div>in</div>»</div>");
        QTest::newRow("th in thead") << QByteArray("<thead><tr><th>‸H</th></tr></thead>")
                                     << QByteArray("<thead><tr>«<th>H</th>»</tr></thead>");
        QTest::newRow("thead around th") << QByteArray("<thead>‸<tr><th>H</th></tr></thead>")
                                         << QByteArray("«<thead><tr><th>H</th></tr></thead>»");
        QTest::newRow("th end tag walks left past thead") << QByteArray("<thead><tr><th>H</th>‸")
                                                          << QByteArray("<thead><tr>«<th>H</th>»");
        QTest::newRow("commented end tag") << QByteArray("<p>‸a<!-- </p> -->b</p>")
                                           << QByteArray("«<p>a<!-- </p> -->b</p>»");
        QTest::newRow("commented start tag") << QByteArray("<p>a<!-- <p> -->b</p>‸")
                                             << QByteArray("«<p>a<!-- <p> -->b</p>»");
        QTest::newRow("end tag in CDATA") << QByteArray("<p>‸<![CDATA[</p>]]></p>")
                                          << QByteArray("«<p><![CDATA[</p>]]></p>»");
        QTest::newRow("> in a quoted value") << QByteArray("<a title=\"x>y\">‸t</a>")
                                             << QByteArray("«<a title=\"x>y\">t</a>»");
        QTest::newRow("names in any case") << QByteArray("<P>‸x</p>") << QByteArray("«<P>x</p>»");
        QTest::newRow("empty element") << QByteArray("<p><br>‸</p>") << QByteArray("<p>«<br>»</p>");
        QTest::newRow("comment") << QByteArray("<!-- c ‸-->") << QByteArray("«<!-- c -->»");
        QTest::newRow("DOCTYPE") << QByteArray("<!DOCTYPE html>‸<html>") << QByteArray("«<!DOCTYPE html>»<html>");
        QTest::newRow("end tag without start tag") << QByteArray("text</b>‸") << QByteArray("unchanged");
        QTest::newRow("start tag never closed") << QByteArray("<b>‸text") << QByteArray("unchanged");
        QTest::newRow("no tag left of the caret") << QByteArray("‸<b>x</b>") << QByteArray("unchanged");
    }
    void checkTagRange()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const Marked m = parseMarks(input);
        QCOMPARE(outcome(m, actCheckTagRange(viewOf(m), loose())), expected);
    }

    void goMutualTag_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("start tag: after the end tag") << QByteArray("<b>‸x</b> y") << QByteArray("<b>x</b>‸ y");
        QTest::newRow("end tag: at the start tag") << QByteArray("a <b>x</b>‸") << QByteArray("a ‸<b>x</b>");
    }
    void goMutualTag()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const Marked m = parseMarks(input);
        QCOMPARE(outcome(m, actGoMutualTag(viewOf(m), loose())), expected);
    }

    void deleteTags_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("pair: both tags go") << true << QByteArray("<b>‸bold</b> rest") << QByteArray("bold‸ rest");
        QTest::newRow("pair: a commented-out partner stays")
            << true << QByteArray("<p>‸a<!-- </p> -->b</p>") << QByteArray("a<!-- </p> -->b‸");
        QTest::newRow("pair: a single tag") << true << QByteArray("a<br>‸b") << QByteArray("a‸b");
        QTest::newRow("pair: no partner") << true << QByteArray("x</b>‸") << QByteArray("unchanged");
        QTest::newRow("tag: ends at the first > outside quotes")
            << false << QByteArray("<img alt=\"a>b\" ‸src=x>tail") << QByteArray("‸tail");
        QTest::newRow("tag: an end tag") << false << QByteArray("<b>x</‸b>") << QByteArray("<b>x‸");
        QTest::newRow("tag: caret between tags") << false << QByteArray("<b>x‸</b>") << QByteArray("unchanged");
    }
    void deleteTags()
    {
        QFETCH(bool, pair);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const Marked m = parseMarks(input);
        const TagCommandResult r = pair ? actDeleteCursorTagSet(viewOf(m), loose()) : actDeleteCursorTag(viewOf(m));
        QCOMPARE(outcome(m, r), expected);
    }

    void moveBetweenTags_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("back: the last tag") << false << QByteArray("<p>text</p>‸") << QByteArray("<p>text«</p>»");
        QTest::newRow("back: before the selection") << false << QByteArray("<p>text«</p>»")
                                                    << QByteArray("«<p>»text</p>");
        QTest::newRow("back: a whole comment holding a tag") << false << QByteArray("<p><!-- a <b> -->‸")
                                                       << QByteArray("<p>«<!-- a <b> -->»");
        QTest::newRow("back: nothing before") << false << QByteArray("‸<p>") << QByteArray("unchanged");
        QTest::newRow("next: the next tag") << true << QByteArray("‸<p>x</p>") << QByteArray("«<p>»x</p>");
        QTest::newRow("next: after the selection") << true << QByteArray("«<p>»x</p>") << QByteArray("<p>x«</p>»");
        QTest::newRow("next: out of the tag first") << true << QByteArray("<p ‸class=x>y<b>")
                                                    << QByteArray("<p class=x>y«<b>»");
        QTest::newRow("next: a whole comment") << true << QByteArray("‸<!-- a <b> -->")
                                               << QByteArray("«<!-- a <b> -->»");
        QTest::newRow("next: nothing after") << true << QByteArray("<p>‸text") << QByteArray("unchanged");
    }
    void moveBetweenTags()
    {
        QFETCH(bool, forward);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const Marked m = parseMarks(input);
        QCOMPARE(outcome(m, forward ? actNextTag(viewOf(m)) : actBackTag(viewOf(m))), expected);
    }

    void deleteComment_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("inner text trimmed") << QByteArray("a<!-- ‸note -->b") << QByteArray("anote‸b");
        QTest::newRow("script comment with //")
            << QByteArray("<script><!--\r\n  code ‸\r\n//--></script>") << QByteArray("<script>code‸</script>");
        QTest::newRow("caret after a closed comment")
            << QByteArray("<!-- a --> ‸b") << QByteArray("notice: 該当するコメントが見つかりませんでした。");
        QTest::newRow("no comment") << QByteArray("plain ‸text")
                                    << QByteArray("notice: 該当するコメントが見つかりませんでした。");
    }
    void deleteComment()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const Marked m = parseMarks(input);
        QCOMPARE(outcome(m, actDeleteComment(viewOf(m))), expected);
    }
};

QUILLON_TEST(TestTagRanges)
#include "tst_tag_ranges.moc"
