// Indenting and unindenting lines, and the indent strings.
#include "assist/indentation.h"

#include <QtTest>

#include "tag_marks.h"
#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

// Each case marks the selection with « and », or the caret with ‸, and compares the edited text
// with the same marks.
class TestIndentation : public QObject {
    Q_OBJECT
private slots:
    // The add column picks SetIndent or SetUnIndent, and unit is the text that one indent step
    // adds or removes. The expected text unchanged is what a row expects when SetUnIndent returns
    // no edit.
    void indent_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("two lines") << true << QByteArray("\t") << QByteArray("«a\r\nb»") << QByteArray("«\ta\r\n\tb»");
        // A line that follows a final line break in the selection is left alone, so selecting
        // whole lines never touches the line after them.
        QTest::newRow("not after a final line break")
            << true << QByteArray("\t") << QByteArray("«a\r\n»b") << QByteArray("«\ta\r\n»b");
        // Indenting from inside a line still indents that line from its start, and the selection
        // grows to the line start: x«a becomes «  xa.
        QTest::newRow("from the middle of the first line")
            << true << QByteArray("  ") << QByteArray("x«a\r\nb»") << QByteArray("«  xa\r\n  b»");
        // A blank line inside the selection gets the unit too.
        QTest::newRow("soft tab") << true << QByteArray("    ") << QByteArray("«a\r\n\r\nb»")
                                  << QByteArray("«    a\r\n    \r\n    b»");
        QTest::newRow("unindent two lines") << false << QByteArray("\t") << QByteArray("«\ta\r\n\tb»")
                                            << QByteArray("«a\r\nb»");
        // Unlike indenting, unindenting leaves a first line that is selected from its middle
        // alone. Later lines lose their unit, and the selection still widens to the line start.
        QTest::newRow("unindent: a first line selected from its middle stays")
            << false << QByteArray("\t") << QByteArray("\tx«a\r\n\tb»") << QByteArray("«\txa\r\nb»");
        QTest::newRow("unindent: the line after a final break stays")
            << false << QByteArray("\t") << QByteArray("«\ta\r\n»\tb") << QByteArray("«a\r\n»\tb");
        // Only lines that start with the unit itself lose it: a tab is not removed when the unit
        // is one blank.
        QTest::newRow("unindent: only where the unit stands") << false << QByteArray(" ")
                                                              << QByteArray("«\ta\r\n b»") << QByteArray("«\ta\r\nb»");
        QTest::newRow("unindent: nothing to remove") << false << QByteArray("\t") << QByteArray("«a\r\nb»")
                                                     << QByteArray("unchanged");
        // With only a caret, its own line is unindented.
        QTest::newRow("unindent: the caret's line at its start") << false << QByteArray("\t")
                                                                 << QByteArray("x\r\n‸\ty") << QByteArray("x\r\n‸y");
    }
    void indent()
    {
        QFETCH(bool, add);
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const Marked m = parseMarks(input);
        TagCommandResult result;
        // SetIndent always gives an edit. SetUnIndent gives none when no line starts with the
        // unit, which leaves result default-constructed.
        if (add)
            result = SetIndent(m.text, m.selection, unit);
        else if (auto edit = SetUnIndent(m.text, m.selection, unit))
            result = *edit;
        QCOMPARE(outcome(m, result), expected);
    }

    void indentStrings()
    {
        // Negative counts stand for tabs and positive ones for blanks: -2 gives two tabs and 3
        // gives three blanks. The next indent adds one more of the same kind, so 0 becomes one
        // tab.
        QCOMPARE(GetIndentString(-2), QByteArray("\t\t"));
        QCOMPARE(GetIndentString(0), QByteArray());
        QCOMPARE(GetIndentString(3), QByteArray("   "));
        QCOMPARE(GetNextIndentString(-2), QByteArray("\t\t\t"));
        QCOMPARE(GetNextIndentString(0), QByteArray("\t"));
        QCOMPARE(GetNextIndentString(3), QByteArray("    "));
        QCOMPARE(GetHTMLIndent(-1), QByteArray("\t"));
        QCOMPARE(GetHTMLIndent(2), QByteArray("  "));
        QCOMPARE(GetPresentIndent("a\r\n  \t x", 9), QByteArray("  \t "));
        QCOMPARE(GetPresentIndentValue("a\r\n  \t x", 9), 2);
        // With soft tabs the unit is as many blanks as the width; otherwise it is one tab.
        QCOMPARE(tabIndentUnit(true, 4), QByteArray("    "));
        QCOMPARE(tabIndentUnit(false, 4), QByteArray("\t"));
    }

    // Trimming moves both ends inward past blanks, tabs and line breaks. A selection of blanks
    // only collapses to a caret at its end.
    void trimSelection_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("blanks, tabs and line breaks") << QByteArray("a« \t\r\nitem one \r\n»b")
                                                      << QByteArray("a \t\r\n«item one» \r\nb");
        QTest::newRow("nothing but blanks") << QByteArray("a«  »b") << QByteArray("a  ‸b");
    }
    void trimSelection()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const Marked m = parseMarks(input);
        QCOMPARE(withMarks(m.text, TrimSelText(m.text, m.selection)), expected);
    }
};

QUILLON_TEST(TestIndentation)
#include "tst_indentation.moc"
