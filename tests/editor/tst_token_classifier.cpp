// The token kind at the caret, from our own scan. "|" in a text marks the caret; the kind is that
// of the byte right of it.
#include "editor/token_classifier.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

Q_DECLARE_METATYPE(quillon::TokenKind)
Q_DECLARE_METATYPE(quillon::TokenLanguage)

class TestTokenClassifier : public QObject {
    Q_OBJECT
private:
    static void row(const char *name, TokenLanguage language, const char *text, TokenKind kind)
    {
        QTest::newRow(name) << language << QByteArray(text) << kind;
    }

private slots:
    void kinds_data()
    {
        QTest::addColumn<TokenLanguage>("language");
        QTest::addColumn<QByteArray>("marked");
        QTest::addColumn<TokenKind>("kind");
        using K = TokenKind;
        const auto H = TokenLanguage::Html;
        const auto P = TokenLanguage::Php;
        const auto X = TokenLanguage::Xml;
        const auto Pl = TokenLanguage::Perl;
        const auto C = TokenLanguage::Css;
        const auto T = TokenLanguage::Text;

        row("tag start", H, "|<p>", K::TagStart);
        row("tag end", H, "<p|>", K::TagEnd);
        row("element name", H, "<di|v class=\"x\">", K::ElementName);
        row("end tag name", H, "</|p>", K::ElementName);
        row("attribute name", H, "<img |src=\"a\">", K::AttributeName);
        row("attribute equals", H, "<img src|=\"a\">", K::AttributeEquals);
        row("opening double quote", H, "<img src=|\"a\">", K::DoubleQuotedValue);
        row("between empty double quotes", H, "<img alt=\"|\">", K::DoubleQuotedValue);
        row("single-quoted value", H, "<img alt='a|b'>", K::SingleQuotedValue);
        row("bare value", H, "<img width=1|0>", K::BareValue);
        row("blank typed before the tag end", H, "<img |>", K::TagEnd);
        row("blank inside a tag", H, "<img| src>", K::None);
        row("slash of an empty tag", H, "<br |/>", K::None);
        row("attribute on the next line", H, "<img\r\n |src=\"a\"\r\n alt=\"b\">", K::AttributeName);
        row("value with a > inside quotes", H, "<a title=\"a>b\" |href>", K::AttributeName);
        row("unclosed quote runs on", H, "<a href=\"x|y", K::DoubleQuotedValue);
        row("unclosed tag before the next", H, "<a |<b>", K::TagStart);
        row("text", H, "<p>te|xt</p>", K::Text);
        row("less-than in text", H, "<p>a < |b</p>", K::Text);
        row("line end", H, "<p>a|\r\nb", K::None);
        row("end of text", H, "<p>|", K::None);
        row("comment", H, "<!-- <p|> -->", K::Comment);
        row("after a comment", H, "<!-- x -->|<b>", K::TagStart);
        row("CDATA section", H, "<![CDATA[ <|b> ]]>", K::Cdata);
        row("script content", H, "<script>if (a <| b) x();</script>", K::Script);
        row("style content", H, "<STYLE>p { color: red|; }</STYLE>", K::Script);
        row("script end tag", H, "<script>x</scr|ipt>", K::ElementName);
        row("server block", H, "<% x |%>", K::Script);
        row("PHP block in HTML is script", H, "<?php echo \"<img |\"; ?>", K::Script);
        row("character reference", H, "a &am|p; b", K::Reference);
        row("numeric reference", H, "&#x2|6;", K::Reference);
        row("ampersand without reference", H, "AT&|T", K::Text);
        row("address", H, "see http://exa|mple.com/x. done", K::Address);
        row("period after an address", H, "see http://example.com/x|. done", K::Text);
        row("address in a comment", H, "<!-- https://ex|ample.com -->", K::Address);
        row("address inside a value stays a value", H, "<a href=\"http://e|x.com\">", K::DoubleQuotedValue);
        row("mail address", H, "mail me@exam|ple.jp now", K::MailAddress);
        row("at sign without domain", H, "a@|b", K::Text);

        row("PHP string", P, "<?php echo \"<img |\"; ?>", K::DoubleQuotedValue);
        row("PHP single-quoted string", P, "<?php echo '<a|>'; ?>", K::SingleQuotedValue);
        row("PHP code", P, "<?php ec|ho 1; ?>", K::Script);
        row("PHP line comment", P, "<?php // c|omment ?>", K::Comment);
        row("?> ends a PHP line comment", P, "<?php // x ?><p |>", K::TagEnd);
        row("?> inside a PHP string", P, "<?php $a = \"?>\"; ?>|<p>", K::TagStart);
        row("PHP here-document", P, "<?php echo <<<EOT\r\n<a hr|ef>\r\nEOT;\r\n?>", K::DoubleQuotedValue);
        row("HTML after a PHP block", P, "<?php $a; ?><p cl|ass>", K::AttributeName);

        row("XML declaration is a tag", X, "<?x|ml version=\"1.0\"?>", K::ElementName);
        row("XML has no script elements", X, "<script>a |<b/></script>", K::TagStart);

        row("Perl double-quoted string", Pl, "print \"<img |src>\";", K::DoubleQuotedValue);
        row("Perl single-quoted string", Pl, "print '<a>|';", K::SingleQuotedValue);
        row("Perl qq literal", Pl, "print qq{<a h|ref=\"x\">};", K::QuoteLiteral);
        row("Perl nested braces in qq", Pl, "qq{a{b}c|}", K::QuoteLiteral);
        row("Perl qw literal", Pl, "x => qw(a |b)", K::QuoteLiteral);
        row("Perl variable named like q", Pl, "my $q|q = 1;", K::Script);
        row("Perl comment", Pl, "my $x = 1; # no|te", K::Comment);
        row("Perl last index is no comment", Pl, "print $#ar|ray;", K::Script);
        row("Perl here-document", Pl, "print <<EOT;\r\n<p |class>\r\nEOT\r\nprint 1;", K::DoubleQuotedValue);
        row("Perl code after a here-document", Pl, "print <<EOT;\r\nx\r\nEOT\r\npri|nt 1;", K::Script);
        row("Perl rest of the here-document line", Pl, "print <<EOT . \"a|\";\r\nx\r\nEOT\r\n", K::DoubleQuotedValue);
        row("Perl single-quoted here-document", Pl, "print <<'EOT';\r\n<p |>\r\nEOT\r\n", K::SingleQuotedValue);
        row("Perl POD", Pl, "=pod\r\nte|xt\r\n=cut\r\nprint 1;", K::Comment);
        row("Perl after POD", Pl, "=pod\r\ntext\r\n=cut\r\npr|int 1;", K::Script);

        row("CSS comment", C, "p { /* c|omment */ }", K::Comment);
        row("CSS string", C, "a { content: \"x|\" }", K::DoubleQuotedValue);
        row("CSS rule text", C, "a { col|or: red }", K::Text);

        row("plain text ignores markup", T, "plain <p|>", K::Text);
        row("address in plain text", T, "go http://a.jp|/", K::Address);
    }
    void kinds()
    {
        QFETCH(TokenLanguage, language);
        QFETCH(QByteArray, marked);
        QFETCH(TokenKind, kind);
        const qsizetype caret = marked.indexOf('|');
        QVERIFY(caret >= 0);
        QByteArray text = marked;
        text.remove(caret, 1);
        QCOMPARE(classifyToken({text.constData(), std::size_t(text.size())}, std::size_t(caret), language), kind);
    }
};

QUILLON_TEST(TestTokenClassifier)
#include "tst_token_classifier.moc"
