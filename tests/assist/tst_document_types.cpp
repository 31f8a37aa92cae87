// The document types, their DOCTYPE lines, the choice from a document's DOCTYPE, and the
// position kept in data/grammar/count.
#include "assist/document_types.h"
#include "assist/type_selection.h"

#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestDocumentTypes : public QObject {
    Q_OBJECT
private slots:
    void doctypeLines_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("line");
        // One type a line: name, caption, DOCTYPE line (TAB-separated); pinned outside the code.
        QFile pins(QStringLiteral(QUILLON_FIXTURES "/assist/doctype_lines.txt"));
        // qFatal stops the whole run instead of failing one row: without the fixture this data
        // function would add no rows, and doctypeLines would then check nothing.
        if (!pins.open(QIODevice::ReadOnly))
            qFatal("doctype_lines.txt is missing");
        for (const QByteArray &line : pins.readAll().split('\n')) {
            auto fields = line.split('\t');
            // Only lines that split into exactly three TAB fields become rows, so the empty piece
            // after the file's final '\n' is skipped. A DOCTYPE line that itself held a TAB would
            // also be dropped silently.
            if (fields.size() == 3)
                QTest::newRow(fields[0].constData()) << QString::fromUtf8(fields[0]) << QString::fromUtf8(fields[1])
                                                     << QString::fromUtf8(fields[2]);
        }
    }
    void doctypeLines()
    {
        QFETCH(QString, type);
        QFETCH(QString, caption);
        QFETCH(QString, line);
        // documentTypePosition maps a type name to its table position; an empty optional means the
        // fixture names a type the table lacks, and the row fails there.
        auto position = documentTypePosition(type.toStdString());
        QVERIFY(position);
        ActiveGrammar g;
        // A fresh ActiveGrammar is filled from the table entry at that position. The test expects
        // a false return here, and checks the caption and DOCTYPE line against the fixture.
        QVERIFY(!selectDocumentType(g, *position));
        QCOMPARE(g.caption, caption);
        // The judge is then fed the pinned line between a comment and CRLF line ends. A found line
        // must give the menu item, which is position plus kFirstTypeMenuItem, not the position
        // itself; an empty line must give no choice.
        QCOMPARE(QString::fromStdString(g.doctypeLine), line);
        // A document carrying the line selects its own type; a type without one is never chosen.
        QCOMPARE(judgeDocumentType(("<!-- x -->\r\n" + line + "\r\n<html>").toStdString()),
                 line.isEmpty() ? std::nullopt : std::optional<int>(*position + kFirstTypeMenuItem));
    }

    // The item column holds menu items, not positions, and 0 stands for "no choice". The XHTML 1.1
    // rows expect 14 for the type held at position 12 elsewhere in these tests, and the first slot
    // maps position 2 to item 4. The menu items therefore run two ahead of the positions.
    void judging_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("item");   // 0: no choice
        // An HTML 4.0 public identifier is judged as the matching 4.01 type rather than rejected.
        QTest::newRow("4.0 is read as 4.01")
            << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">")
            << 3;
        QTest::newRow("blank runs and line breaks collapse")
            << QByteArray("  <!DOCTYPE  html PUBLIC\r\n\t\"-//W3C//DTD XHTML 1.1//EN\"\r\n   \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">") << 14;
        // Only the short form tolerates a lower-case keyword; a public-identifier DOCTYPE must
        // spell DOCTYPE in capitals, as a later row shows again for XHTML 1.1.
        QTest::newRow("lower-case keyword is not recognised")
            << QByteArray("<!doctype HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">") << 0;
        // The DOCTYPE counts only once its closing '>' is seen; a declaration cut off at the end
        // of the input gives no choice.
        QTest::newRow("no closing bracket") << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"") << 0;
        QTest::newRow("unknown public identifier") << QByteArray("<!DOCTYPE html PUBLIC \"-//Example//DTD X//EN\">") << 0;
        // The Living Standard's short DOCTYPE: any case, blanks anywhere, and the legacy form.
        const int html5 = kLivingStandardPosition + kFirstTypeMenuItem;
        QTest::newRow("short form") << QByteArray("<!DOCTYPE html>\r\n<html lang=\"ja\">") << html5;
        QTest::newRow("short form, lower case") << QByteArray("<!doctype html>") << html5;
        QTest::newRow("short form, mixed case and blanks") << QByteArray("\r\n<!DocType\r\n  HTML  >") << html5;
        QTest::newRow("legacy-compat form") << QByteArray("<!DOCTYPE html SYSTEM \"about:legacy-compat\">") << html5;
        QTest::newRow("legacy-compat form, single quotes") << QByteArray("<!doctype HTML system 'about:legacy-compat'>") << html5;
        // The keyword and root name ignore case, but the about:legacy-compat literal is compared
        // exactly.
        QTest::newRow("legacy-compat literal keeps its case") << QByteArray("<!DOCTYPE html SYSTEM \"About:Legacy-Compat\">") << 0;
        QTest::newRow("another system literal") << QByteArray("<!DOCTYPE html SYSTEM \"about:blank\">") << 0;
        // The root name must be html and nothing longer, so a longer name that merely starts with
        // html gives no choice.
        QTest::newRow("another root") << QByteArray("<!DOCTYPE htmlx>") << 0;
        QTest::newRow("lower-case keyword with a public identifier stays unknown")
            << QByteArray("<!doctype html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">") << 0;
        // Only the first DOCTYPE is read. The short form inside the later comment does not
        // override the XHTML 1.1 choice.
        QTest::newRow("the first DOCTYPE decides")
            << QByteArray("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">"
                          "<!-- <!DOCTYPE html> -->") << 14;
    }
    void judging()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, item);
        auto judged = judgeDocumentType(document.toStdString());
        // value_or(0) turns an empty result into the column's 0, so one comparison covers both
        // chosen and unchosen rows.
        QCOMPARE(judged.value_or(0), item);
    }

    void setDocumentTypeSwitchesOnlyOnANewItem()
    {
        ActiveGrammar g;
        // Both DOCTYPE lines come from the table itself, so this slot does not depend on the
        // fixture file.
        const std::string strict = documentTypes()[2].doctypeLine;
        const std::string xhtml = documentTypes()[9].doctypeLine;
        DoctypeJudgeContext on{true, true, false};
        // The return is the newly chosen position, and lastJudgedItem keeps the matching menu
        // item. Position 2 becomes item 4, the memory that makes the same line a no-op the next
        // time.
        QCOMPARE(SetDocumentType(g, on, strict), std::optional<int>(2));
        QCOMPARE(g.lastJudgedItem, 4);
        // A second document with the same line, or the same one after a pick from the menu: no switch.
        QCOMPARE(SetDocumentType(g, on, strict), std::nullopt);
        // After this switch the remembered item belongs to the XHTML type. The strict line in the
        // three checks below is therefore new again, and each nullopt there comes from the context
        // flag that is off or on, not from repetition.
        QCOMPARE(SetDocumentType(g, on, xhtml), std::optional<int>(9));
        QCOMPARE(SetDocumentType(g, {true, false, false}, strict), std::nullopt);
        QCOMPARE(SetDocumentType(g, {false, true, false}, strict), std::nullopt);
        QCOMPARE(SetDocumentType(g, {true, true, true}, strict), std::nullopt);
    }

    void grammarCount_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("position");
        // Text after the number, here CRLF, is tolerated.
        QTest::newRow("a stored position") << QByteArray("10\r\n") << 10;
        // Anything unreadable falls back to position 1, the same fallback used when the file is
        // missing.
        QTest::newRow("not a number") << QByteArray("abc") << 1;
        // 17 is the highest position accepted; 18 already falls back to 1, as does any negative
        // number.
        QTest::newRow("the Living Standard, after the seventeen") << QByteArray("17") << 17;
        QTest::newRow("names no type") << QByteArray("18") << 1;
        QTest::newRow("negative") << QByteArray("-1") << 1;
    }
    void grammarCount()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, position);
        QTemporaryDir dir;
        const QString data = dir.path() + QLatin1Char('/');
        // The missing-file case is checked in the same empty folder before grammar/ exists, so
        // every row also proves the fallback to 1.
        QCOMPARE(readGrammarCount(data), 1);   // missing file
        QVERIFY(QDir(data).mkpath(QStringLiteral("grammar")));
        QFile f(data + QStringLiteral("grammar/count"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QCOMPARE(readGrammarCount(data), position);
    }

    void closeWritesCountAndIndex()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + QLatin1Char('/');
        // The write is expected to create the grammar folder itself; the temporary folder starts
        // empty.
        QVERIFY(writeGrammarCount(data, 13));   // creates data/grammar
        QCOMPARE(readGrammarCount(data), 13);
        // With no dtd.dat present, saving the index still reports success and creates nothing.
        QVERIFY(SaveDTDIndex(data, 13));
        QVERIFY(!QFile::exists(data + QStringLiteral("dtd/dtd.dat")));   // written only when present
        QVERIFY(QDir(data).mkpath(QStringLiteral("dtd")));
        QFile f(data + QStringLiteral("dtd/dtd.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("3\r\nkept\r\n");
        f.close();
        // Only the first line is replaced: "3\r\nkept\r\n" becomes "13\r\nkept\r\n", and the later
        // lines and the CRLF ends are kept.
        QVERIFY(SaveDTDIndex(data, 13));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("13\r\nkept\r\n"));
    }
};

QUILLON_TEST(TestDocumentTypes)
#include "tst_document_types.moc"
