// Verdicts on inserting an element at the caret under real grammars.
#include "assist/arrow_verdict.h"
#include "assist/document_types.h"
#include "assist/dtd_settings.h"
#include "assist/type_selection.h"

#include <QtTest>

#include "caret_text.h"
#include "test_registry.h"

using namespace quillon;

Q_DECLARE_METATYPE(quillon::ArrowVerdict::Kind)

class TestArrowVerdict : public QObject {
    Q_OBJECT
private slots:
    void verdict_data()
    {
        using K = ArrowVerdict::Kind;
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("parentWarning");
        QTest::addColumn<K>("kind");
        QTest::addColumn<QString>("question");   // empty: none
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("noteWhenAllowed");

        const QString found = "親要素 : p を検出しました...";
        QTest::newRow("strict: li directly in p")
            << QByteArray("strict") << QByteArray("<body><p>text ‸") << QByteArray("li") << true << K::Ask
            << "定義エラー : 「HTML 4.01 Strict」では、要素「li」を親要素「p」の中に入れる事は定義されていません。続けますか？"
            << found << QString();
        QTest::newRow("strict: b in p, upper-case document")
            << QByteArray("strict") << QByteArray("<BODY><P>日本語‸") << QByteArray("b") << true << K::Allow << QString()
            << "親要素 : P を検出しました..." << QString();
        QTest::newRow("strict: li in p without the parent check")
            << QByteArray("strict") << QByteArray("<p>‸") << QByteArray("li") << false << K::Allow << QString() << found
            << QString();
        QTest::newRow("strict: tr directly in table")
            << QByteArray("strict") << QByteArray("<table>\r\n‸") << QByteArray("tr") << true << K::Allow << QString()
            << "親要素 : table を検出しました..." << QString();
        QTest::newRow("strict: element the type lacks")
            << QByteArray("strict") << QByteArray("<p>‸") << QByteArray("font") << true << K::Ask
            << "入力しようとしている要素「font」は、「HTML 4.01 Strict」の中では定義されていません。続けますか？" << QString()
            << QString();
        QTest::newRow("strict: parent the type lacks")
            << QByteArray("strict") << QByteArray("<center>‸") << QByteArray("p") << true << K::Ask
            << "定義エラー : 親要素「center」が検出されましたが、これは「HTML 4.01 Strict」では定義されていません。続けますか？"
            << QString() << "親要素 : center は定義されていませんが、強制的に実行します...";
        QTest::newRow("strict: no parent")
            << QByteArray("strict") << QByteArray("‸") << QByteArray("p") << false << K::Ask
            << "対象外の位置に貼り付けようとしています。続けますか？対象外とはHTML文書ではないものや、本来指定するべき場所ではない部分に貼り付けようとしている事を意味します。"
            << QString() << QString();
        QTest::newRow("strict: html needs no parent")
            << QByteArray("strict") << QByteArray("<!DOCTYPE HTML>\r\n‸") << QByteArray("HTML") << false << K::Allow
            << QString() << QString() << QString();
        QTest::newRow("strict: comment always")
            << QByteArray("strict") << QByteArray("‸") << QByteArray("!--") << true << K::Allow << QString() << QString()
            << QString();
        // Legal markup that once lost the parent or named a false one.
        QTest::newRow("strict: < in a quoted value of the parent")
            << QByteArray("strict") << QByteArray("<body><p title=\"a<b\">text ‸") << QByteArray("b") << true << K::Allow
            << QString() << found << QString();
        QTest::newRow("strict: closed element with < in a value")
            << QByteArray("strict") << QByteArray("<p><a title=\"a<b\">x</a> ‸") << QByteArray("b") << true << K::Allow
            << QString() << found << QString();
        QTest::newRow("strict: stray --> in text")
            << QByteArray("strict") << QByteArray("<p>a --> b ‸") << QByteArray("b") << true << K::Allow << QString()
            << found << QString();
        QTest::newRow("strict: unclosed comment holding an end tag")
            << QByteArray("strict") << QByteArray("<p><!-- </p> ‸") << QByteArray("b") << false << K::Allow << QString()
            << found << QString();

        QTest::newRow("xhtml 1.0: li in ul")
            << QByteArray("xhtml1strict") << QByteArray("<ul>\r\n<li>a</li>\r\n‸") << QByteArray("li") << true << K::Allow
            << QString() << "親要素 : ul を検出しました..." << QString();
        QTest::newRow("xhtml 1.0: text directly in body")
            << QByteArray("xhtml1strict") << QByteArray("<body>‸") << QByteArray("span") << true << K::Ask
            << "定義エラー : 「XHTML 1.0 Strict」では、要素「span」を親要素「body」の中に入れる事は定義されていません。続けますか？"
            << "親要素 : body を検出しました..." << QString();

        QTest::newRow("wml 2.0: empty wml:timer skipped")
            << QByteArray("wml20") << QByteArray("<p>x<wml:timer value=\"5\"/>‸") << QByteArray("b") << true << K::Allow
            << QString() << found << QString();
        QTest::newRow("wml 2.0: p in ul")
            << QByteArray("wml20") << QByteArray("<ul>‸") << QByteArray("p") << true << K::Ask
            << "定義エラー : 「WML 2.0」では、要素「p」を親要素「ul」の中に入れる事は定義されていません。続けますか？"
            << "親要素 : ul を検出しました..." << QString();
    }
    void verdict()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, name);
        QFETCH(bool, parentWarning);
        QFETCH(ArrowVerdict::Kind, kind);
        QFETCH(QString, question);
        QFETCH(QString, note);
        QFETCH(QString, noteWhenAllowed);

        ActiveGrammar grammar;
        QVERIFY(!selectDocumentType(grammar, *documentTypePosition(type.toStdString())));
        DtdSettings settings = DtdSettings::fromIni(IniFile{});
        settings.set("chkParentWarning", parentWarning ? "1" : "0");
        auto t = testing::caretText(text);
        ArrowVerdict v = judgeArrowTag(name.toStdString(), t.text, t.caret, DocumentMode::Html, grammar, settings);
        QCOMPARE(v.kind, kind);
        QCOMPARE(v.question, question);
        QCOMPARE(v.note, note);
        QCOMPARE(v.noteWhenAllowed, noteWhenAllowed);
    }

    void checksSwitchedOff()
    {
        ActiveGrammar grammar;
        QVERIFY(!selectDocumentType(grammar, *documentTypePosition("strict")));
        DtdSettings settings = DtdSettings::fromIni(IniFile{});
        settings.set("chkParentWarning", "1");
        // Scripts write markup anywhere.
        auto v = judgeArrowTag("li", "print \"<p>", 10, DocumentMode::Perl, grammar, settings);
        QCOMPARE(v.kind, ArrowVerdict::Kind::Allow);
        settings.set("chkArrowELM", "0");
        v = judgeArrowTag("li", "<p>", 3, DocumentMode::Html, grammar, settings);
        QCOMPARE(v.kind, ArrowVerdict::Kind::Allow);
        QVERIFY(v.note.isEmpty());
        // Without chkWarning the parent is not announced.
        settings.set("chkArrowELM", "1");
        settings.set("chkWarning", "0");
        v = judgeArrowTag("b", "<p>", 3, DocumentMode::Html, grammar, settings);
        QCOMPARE(v.kind, ArrowVerdict::Kind::Allow);
        QVERIFY(v.note.isEmpty());
    }
};

QUILLON_TEST(TestArrowVerdict)
#include "tst_arrow_verdict.moc"
