// The token and the word around an offset: "[" and "]" in a text mark the expected range, "|" the
// offset (when it is not the range's start).
#include "editor/token_classifier.h"
#include "editor/word_at.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

Q_DECLARE_METATYPE(quillon::TokenKind)
Q_DECLARE_METATYPE(quillon::TokenLanguage)

namespace {

struct Marked {
    QByteArray text;
    qsizetype offset = -1;
    qsizetype start = -1;
    qsizetype end = -1;
};

// "[" starts the range (and is the offset unless "|" is given), "]" ends it.
Marked unmark(const QByteArray &marked)
{
    Marked m;
    for (const char c : marked) {
        if (c == '[')
            m.start = m.text.size();
        else if (c == ']')
            m.end = m.text.size();
        else if (c == '|')
            m.offset = m.text.size();
        else
            m.text.append(c);
    }
    if (m.offset < 0)
        m.offset = m.start;
    return m;
}

} // namespace

class TestTokenAt : public QObject {
    Q_OBJECT
private slots:
    void spans_data()
    {
        QTest::addColumn<TokenLanguage>("language");
        QTest::addColumn<QByteArray>("marked");
        QTest::addColumn<TokenKind>("kind");
        QTest::addColumn<QByteArray>("attribute");
        using K = TokenKind;
        const auto H = TokenLanguage::Html;
        QTest::newRow("double-quoted href") << H << QByteArray("<a href=[\"o|ther.html#top\"]>") << K::DoubleQuotedValue << QByteArray("href");
        QTest::newRow("single-quoted class") << H << QByteArray("<p class=[' n|ote']>") << K::SingleQuotedValue << QByteArray("class");
        QTest::newRow("bare id") << H << QByteArray("<p id=[m|ain] class=x>") << K::BareValue << QByteArray("id");
        QTest::newRow("second attribute") << H << QByteArray("<p id=a class=[\"|x\"]>") << K::DoubleQuotedValue << QByteArray("class");
        QTest::newRow("attribute name owns itself") << H << QByteArray("<p [cl|ass]=\"x\">") << K::AttributeName << QByteArray("class");
        QTest::newRow("equals") << H << QByteArray("<p class[=]\"x\">") << K::AttributeEquals << QByteArray("class");
        QTest::newRow("value after a valueless attribute") << H << QByteArray("<input checked [\"|x\"]>") << K::DoubleQuotedValue << QByteArray();
        QTest::newRow("element name has no attribute") << H << QByteArray("<[d|iv] id=\"x\">") << K::ElementName << QByteArray();
        QTest::newRow("text between tags") << H << QByteArray("<p>[a b|c]</p>") << K::Text << QByteArray();
        QTest::newRow("address in text") << H << QByteArray("<p>see [http://e|x.org/a]. ok</p>") << K::Address << QByteArray();
        QTest::newRow("mail address in text") << H << QByteArray("<p>to [a.b@e|x.org], now</p>") << K::MailAddress << QByteArray();
        QTest::newRow("plain text is one run") << TokenLanguage::Text << QByteArray("[ab|c\r\nd]") << K::Text << QByteArray();
    }

    void spans()
    {
        QFETCH(TokenLanguage, language);
        QFETCH(QByteArray, marked);
        QFETCH(TokenKind, kind);
        QFETCH(QByteArray, attribute);
        const Marked m = unmark(marked);
        const std::string_view text(m.text.constData(), std::size_t(m.text.size()));
        const TokenSpan span = tokenAt(text, std::size_t(m.offset), language);
        QCOMPARE(span.kind, kind);
        QCOMPARE(qsizetype(span.start), m.start);
        QCOMPARE(qsizetype(span.end), m.end);
        QCOMPARE(QByteArray(span.attribute.data(), qsizetype(span.attribute.size())), attribute);
        QCOMPARE(classifyToken(text, std::size_t(m.offset), language), kind);
    }

    void words_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::newRow("latin and digits") << QStringLiteral("x [ab|c12_z] y");
        QTest::newRow("stops at punctuation") << QStringLiteral("\"[na|me]\"");
        QTest::newRow("kanji run") << QStringLiteral("これは[日本|語]です");
        QTest::newRow("hiragana run") << QStringLiteral("日本[で|す]カナ");
        QTest::newRow("katakana run with a long mark") << QStringLiteral("の[カー|ド]を");
        QTest::newRow("long mark in hiragana") << QStringLiteral("日[らー|めん]日");
        QTest::newRow("half-width katakana") << QStringLiteral("a[ｶﾀ|ｶﾅ]b");
        QTest::newRow("full-width digits join Latin") << QStringLiteral("[ａｂ|１２]日");
        QTest::newRow("offset inside a character") << QStringLiteral("x[漢字]y");
        QTest::newRow("a sign is a word of its own") << QStringLiteral("a[。]b");
    }

    void words()
    {
        QFETCH(QString, marked);
        const Marked m = unmark(marked.toUtf8());
        const std::string_view text(m.text.constData(), std::size_t(m.text.size()));
        qsizetype offset = m.offset;
        if (QByteArray(QTest::currentDataTag()) == "offset inside a character")
            offset = m.start + 1; // the second byte of 漢
        const WordRange word = wordAt(text, std::size_t(offset));
        QCOMPARE(qsizetype(word.start), m.start);
        QCOMPARE(qsizetype(word.end), m.end);
    }

    void lineEndSelectsNothing()
    {
        const std::string_view text = "ab\r\ncd";
        const WordRange word = wordAt(text, 2);
        QCOMPARE(word.start, word.end);
    }
};

QUILLON_TEST(TestTokenAt)
#include "tst_token_at.moc"
