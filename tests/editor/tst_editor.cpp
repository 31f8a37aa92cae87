// The editor over the real QsciScintilla: text in and out, positions, bookmarks, undo, split.
#include "editor/editor.h"
#include "editor/display_width.h"

#include <Qsci/qsciscintilla.h>

#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "test_registry.h"

using namespace quillon;

// Drives an Editor over a real QsciScintilla; the cases that need laid-out columns show the window
// and wait until it is exposed.
class TestEditor : public QObject {
    Q_OBJECT
private slots:
    void textRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("Japanese UTF-8 with CR LF") << QByteArray("<p>日本語ｶﾅ</p>\r\n<br>\r\n");
        // The explicit length 12 keeps the bytes after the first NUL, which the constructor taking
        // only a C string would drop.
        QTest::newRow("raw: NUL, invalid UTF-8, lone LF and CR")
            << QByteArray("A\0B\x82\xA0\xFF\xFE\nC\rD\0", 12);
        QTest::newRow("raw: trailing NUL only") << QByteArray(1, '\0');
    }
    // The earlier text and edit leave undo history, a modified mark and a moved caret, so the
    // checks show that setText resets each of them.
    void textRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        Editor editor;
        editor.setText("old text");
        editor.replaceRange(0, 0, "x"); // leave history and the modified mark behind
        editor.setText(bytes);
        QCOMPARE(editor.text(), bytes);
        QCOMPARE(editor.length(), bytes.size());
        QVERIFY(!editor.isModified());
        QVERIFY(!editor.canUndo());
        QCOMPARE(editor.caretPosition(), 0);
    }

    // setSelection takes a start and a length: (1, 3) covers b, the NUL and c, and replacing it
    // with three bytes leaves the caret at 1 + 3 = 4.
    void editsKeepNulBytes()
    {
        Editor editor;
        editor.setText(QByteArray("ab\0cd", 5));
        editor.setSelection(1, 3);
        QCOMPARE(editor.selectedText(), QByteArray("b\0c", 3));
        editor.replaceSelection(QByteArray("\0X\0", 3));
        QCOMPARE(editor.text(), QByteArray("a\0X\0d", 5));
        QCOMPARE(editor.caretPosition(), 4);
    }

    void caretRowAndColumn_data()
    {
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("characterColumn");
        // Row 1 is "ｱｲ漢x": half-width kana one column each, the kanji two.
        QTest::newRow("start") << qsizetype(0) << 0 << 0 << 0;
        // Byte layout: ab at 0-1, CR LF at 2-3, ｱ at 4-6, ｲ at 7-9, 漢 at 10-12, x at 13; so
        // position 13 is column 1 + 1 + 2 = 4 but character 3.
        QTest::newRow("end of ASCII row") << qsizetype(2) << 0 << 2 << 2;
        QTest::newRow("start of second row") << qsizetype(4) << 1 << 0 << 0;
        QTest::newRow("after two half-width kana") << qsizetype(10) << 1 << 2 << 2;
        QTest::newRow("after the kanji") << qsizetype(13) << 1 << 4 << 3;
        QTest::newRow("end of text") << qsizetype(14) << 1 << 5 << 4;
    }
    void caretRowAndColumn()
    {
        QFETCH(qsizetype, position);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, characterColumn);
        Editor editor;
        editor.setText("ab\r\nｱｲ漢x");
        editor.setCaretPosition(position);
        QCOMPARE(editor.caretRow(), row);
        QCOMPARE(editor.caretColumn(), column);
        QCOMPARE(editor.caretCharacterColumn(), characterColumn);
        // And back from row and column to the same place.
        editor.setCaretPosition(0);
        // Starting from 0 shows that setCaret itself moved the caret back to the expected
        // position.
        editor.setCaret(row, column);
        QCOMPARE(editor.caretPosition(), position);
    }

    // Row 1 is "漢字" with 漢 at bytes 4-6 and 字 at 7-9; column 99 stops at the end of row 0 before
    // its CR, and row 99 goes to row 2, the empty row after the final CR LF.
    void setCaretClampsColumns()
    {
        Editor editor;
        editor.setText("ab\r\n漢字\r\n");
        editor.setCaret(1, 3); // inside 字: its start
        QCOMPARE(editor.caretPosition(), 7);
        editor.setCaret(0, 99);
        QCOMPARE(editor.caretPosition(), 2);
        editor.setCaret(99, 0);
        QCOMPARE(editor.caretRow(), 2);
    }

    // Width counts CR and LF as one column each: a 1, ｱ 1, 漢字 4, CR LF 2, b 1; characterCount 7 is
    // a, ｱ, 漢, 字, CR, LF and b. A length past the end is cut to what remains after the start.
    void selectionAndSizes()
    {
        Editor editor;
        editor.setText("aｱ漢字\r\nb");
        QCOMPARE(editor.textDisplayWidth(), 1 + 1 + 4 + 2 + 1);
        QCOMPARE(editor.characterCount(), 7);
        editor.setSelection(1, 6); // ｱ漢
        QCOMPARE(editor.selectionStart(), 1);
        QCOMPARE(editor.selectionLength(), 6);
        QCOMPARE(editor.selectedText(), QByteArray("ｱ漢"));
        QCOMPARE(editor.selectionDisplayWidth(), 3);
        editor.setSelection(5, 1000);
        QCOMPARE(editor.selectionLength(), editor.length() - 5);
        // The cached width follows edits.
        editor.replaceRange(0, 1, "漢");
        QCOMPARE(editor.textDisplayWidth(), 2 + 1 + 4 + 2 + 1);
    }

    // The whole-text counts are kept from the change notices; each row's edit must leave them
    // equal to a fresh count, also where raw bytes join or split a character, and through undo
    // and redo, in this view and in a split view of the same document.
    void countsFollowEdits_data()
    {
        QTest::addColumn<QByteArray>("initial");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("replacement");
        QTest::newRow("type at the end") << QByteArray("ab漢\r\n") << 6 << 0 << QByteArray("字");
        QTest::newRow("delete a wide character") << QByteArray("a漢字b") << 1 << 3 << QByteArray();
        QTest::newRow("replace all") << QByteArray("aｱ漢") << 0 << 7 << QByteArray("xyz");
        // The two inserted bytes complete the stray lead byte into one three-byte character, so
        // the counts change by more than the inserted bytes alone.
        QTest::newRow("insert completes a lead byte") << QByteArray("a\xE6b") << 2 << 0 << QByteArray("\xBC\xA2");
        // x lands after the first byte of 漢, leaving its three bytes as stray bytes around x.
        QTest::newRow("insert splits a character") << QByteArray("a漢b") << 2 << 0 << QByteArray("x");
        // Deleting x joins the bytes around it into one three-byte character.
        QTest::newRow("delete joins stray bytes") << QByteArray("\xE6x\xBC\xA2z") << 1 << 1 << QByteArray();
        QTest::newRow("delete a lead byte") << QByteArray("a漢字") << 1 << 1 << QByteArray();
        // The inserted lead bytes can join with the continuation bytes after them, changing how
        // untouched bytes are counted.
        QTest::newRow("stray continuation bytes") << QByteArray("\x80\x80\x80\x80\x80") << 2 << 1
                                                  << QByteArray("\xF0\x9F");
        // A lead byte inserted at 0 completes the two continuation bytes that follow it.
        QTest::newRow("at the start") << QByteArray("\xBC\xA2漢") << 0 << 0 << QByteArray("\xE6");
    }
    void countsFollowEdits()
    {
        QFETCH(QByteArray, initial);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QByteArray, replacement);
        Editor editor;
        editor.setText(initial);
        Editor split;
        split.showDocumentOf(editor);
        // Compares both views' cached counts with a fresh count of the whole text; the step name
        // becomes the failure message.
        auto check = [&](const char *step) {
            const QByteArray text = editor.text();
            const std::string_view all(text.constData(), std::size_t(text.size()));
            for (const Editor *e : {&editor, &split}) {
                QVERIFY2(e->textDisplayWidth() == qsizetype(displayWidth(all)), step);
                QVERIFY2(e->characterCount() == qsizetype(quillon::characterCount(all)), step);
            }
        };
        check("loaded");
        editor.replaceRange(start, length, replacement);
        check("edited");
        editor.undo();
        check("undone");
        editor.redo();
        check("redone");
        // A lone continuation byte typed through the split view must also update the counts held
        // by the first view.
        split.replaceRange(0, 0, "\xA2");
        check("edited in the split view");
    }

    // Bookmark numbers 0 and 3 are accepted, while 10, -1 and a row past the four rows of text are
    // ignored; inserting a row at the top moves row 0 to 1 and row 2 to 3.
    void bookmarks()
    {
        Editor editor;
        editor.setText("r0\r\nr1\r\nr2\r\nr3");
        editor.setBookmark(3, 2);
        editor.setBookmark(0, 2);
        QCOMPARE(editor.bookmarkRow(3), 2);
        QCOMPARE(editor.bookmarkRow(0), 2);
        QCOMPARE(editor.bookmarkRow(1), -1);
        editor.setBookmark(3, 0); // one row per number
        QCOMPARE(editor.bookmarkRow(3), 0);
        editor.replaceRange(0, 0, "new\r\n"); // bookmarks move with their rows
        QCOMPARE(editor.bookmarkRow(3), 1);
        QCOMPARE(editor.bookmarkRow(0), 3);
        editor.clearBookmark(0);
        QCOMPARE(editor.bookmarkRow(0), -1);
        editor.setBookmark(10, 1);
        editor.setBookmark(-1, 1);
        editor.setBookmark(2, 99);
        QCOMPARE(editor.bookmarkRow(2), -1);
        QCOMPARE(editor.bookmarkRow(10), -1);
    }

    // Edits: X replaces a (Xbc), YZ goes after c (XbcYZ), and b is deleted (XcYZ); the group sends
    // one modificationChanged and undoes in one step back to the unmodified text.
    void undoGroupsAreOneStep()
    {
        Editor editor;
        editor.setText("abc");
        QSignalSpy modified(&editor, &Editor::modificationChanged);
        {
            UndoGroup group(editor);
            editor.replaceRange(0, 1, "X");
            editor.replaceRange(3, 0, "YZ");
            editor.replaceRange(1, 1, "");
        }
        QCOMPARE(editor.text(), QByteArray("XcYZ"));
        QVERIFY(editor.isModified());
        QCOMPARE(modified.size(), 1);
        QCOMPARE(modified.at(0).at(0).toBool(), true);
        editor.undo();
        QCOMPARE(editor.text(), QByteArray("abc"));
        QVERIFY(!editor.isModified());
        QVERIFY(!editor.canUndo());
        QCOMPARE(modified.last().at(0).toBool(), false);
        editor.redo();
        QCOMPARE(editor.text(), QByteArray("XcYZ"));
        // markSaved makes the redone state the saved one, so undo moves away from it and the
        // document counts as modified again.
        editor.markSaved();
        QVERIFY(!editor.isModified());
        editor.undo();
        QVERIFY(editor.isModified()); // back before the save
    }

    // Without a group each replaceRange is its own undo step: one undo turns XbY back into Xbc
    // only.
    void ungroupedEditsUndoSeparately()
    {
        Editor editor;
        editor.setText("abc");
        editor.replaceRange(0, 1, "X");
        editor.replaceRange(2, 1, "Y");
        editor.undo();
        QCOMPARE(editor.text(), QByteArray("Xbc"));
    }

    // setText still loads in read-only mode and leaves the document unmodified, while replaceRange
    // changes nothing.
    void readOnlyRefusesEditsButLoads()
    {
        Editor editor;
        editor.setReadOnly(true);
        editor.setText("abc");
        QCOMPARE(editor.text(), QByteArray("abc"));
        editor.replaceRange(0, 1, "X");
        QCOMPARE(editor.text(), QByteArray("abc"));
        QVERIFY(editor.isReadOnly());
        QVERIFY(!editor.isModified());
    }

    // showDocumentOf makes both editors show one document: text, modified state, bookmarks and
    // undo history are shared, and the edit made through second raises second's own
    // modificationChanged once.
    void splitViewSharesTheDocument()
    {
        auto first = std::make_unique<Editor>();
        first->setText("one\r\ntwo\r\n");
        Editor second;
        second.showDocumentOf(*first);
        QCOMPARE(second.text(), first->text());
        QSignalSpy secondModified(&second, &Editor::modificationChanged);

        second.replaceRange(0, 3, "ONE");
        QCOMPARE(first->text(), QByteArray("ONE\r\ntwo\r\n"));
        QVERIFY(first->isModified());
        QCOMPARE(secondModified.size(), 1);
        first->setBookmark(5, 1);
        QCOMPARE(second.bookmarkRow(5), 1);
        // Caret and selection stay each view's own.
        first->setCaretPosition(7);
        second.setCaretPosition(1);
        QCOMPARE(first->caretPosition(), 7);
        first->undo(); // one shared history
        QCOMPARE(second.text(), QByteArray("one\r\ntwo\r\n"));

        // Closing the first view keeps the document alive for the second.
        first.reset();
        second.replaceRange(0, 0, "x");
        QCOMPARE(second.text(), QByteArray("xone\r\ntwo\r\n"));
    }

    void newLinesAreCrLf()
    {
        Editor editor;
        editor.setText("ab");
        editor.setCaretPosition(1);
        // SCI_NEWLINE inserts a line end at the caret, and the document is expected to use CR LF
        // for it.
        editor.view()->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
        QCOMPARE(editor.text(), QByteArray("a\r\nb"));
    }

    void fixedWidthWrap_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("shownRows");
        // 30 bytes at 10 columns give 3 display rows; 200 bytes at 80 columns give 80 + 80 + 40,
        // also 3.
        QTest::newRow("30 columns at 10") << 10 << QByteArray(30, 'a') << 3;
        QTest::newRow("80 columns") << 80 << QByteArray(200, 'a') << 3;
    }
    void fixedWidthWrap()
    {
        QFETCH(int, columns);
        QFETCH(QByteArray, row);
        QFETCH(int, shownRows);
        Editor editor;
        editor.resize(800, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.view()->setFont(QFont(QStringLiteral("IPAGothic"), 12));
        editor.setText(row);
        editor.setWrapMode(Editor::WrapMode::FixedWidth, columns);
        // A width below 1 is stored as 1, so 0 wraps at every column and gives more rows.
        QCOMPARE(editor.wrapColumns(), std::max(columns, 1));
        QTRY_COMPARE(int(editor.view()->SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, 0UL)), shownRows);
        // A wider window keeps the same wrap width.
        editor.resize(1000, 300);
        QTRY_COMPARE(int(editor.view()->SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, 0UL)), shownRows);
        editor.setWrapMode(Editor::WrapMode::FixedWidth, 0);
        QCOMPARE(editor.wrapColumns(), 1);
        QTRY_VERIFY(editor.view()->SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, 0UL) > shownRows);
        editor.setWrapMode(Editor::WrapMode::None);
        QTRY_COMPARE(int(editor.view()->SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, 0UL)), 1);
    }

    void boxSelection()
    {
        Editor editor; // a box needs the laid-out columns of a shown view
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.view()->setFont(QFont(QStringLiteral("IPAGothic"), 12));
        editor.setText("abcd\r\nefgh\r\nijkl");
        editor.setBoxSelection(true);
        // b is byte 1 and k byte 14, so start 1 with length 14 ends after k; as a box this is
        // columns 1-2 of all three rows, while the stream selection (1, 7) ends after f.
        editor.setSelection(1, 14); // from b to after k: the box of columns 1-2 in three rows
        QVERIFY(editor.selectionIsBox());
        QCOMPARE(editor.selectedText(), QByteArray("bc\r\nfg\r\njk"));
        editor.setBoxSelection(false);
        editor.setSelection(1, 7);
        QVERIFY(!editor.selectionIsBox());
        QCOMPARE(editor.selectedText(), QByteArray("bcd\r\nef"));
    }

    void topRowAndColumn()
    {
        Editor editor;
        editor.resize(300, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // 200 rows of 300 bytes overflow a 300 by 200 window both ways, so both the top row and
        // the top column can really move.
        QByteArray text;
        for (int i = 0; i < 200; ++i)
            text += QByteArray(300, 'x') + "\r\n";
        editor.setText(text);
        editor.setTopRow(50);
        QCOMPARE(editor.topRow(), 50);
        editor.setTopColumn(20);
        QCOMPARE(editor.topColumn(), 20);
    }
};

QUILLON_TEST(TestEditor)
#include "tst_editor.moc"
