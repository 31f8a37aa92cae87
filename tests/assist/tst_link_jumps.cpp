// What a Ctrl+click or double click leads to: the href split, the file a link path names, the
// anchor in a page, the addresses that may be opened, and Perl and PHP declarations.
#include "assist/declaration_scan.h"
#include "assist/link_target.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

// Lets ScriptDialect be used as a QTest data column.
Q_DECLARE_METATYPE(quillon::ScriptDialect)

namespace {

// The view points into the storage of bytes, so it is valid only while that array lives on
// unchanged.
std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

// Copies the viewed bytes into a new array.
QByteArray bytes(std::string_view v)
{
    return QByteArray(v.data(), qsizetype(v.size()));
}

} // namespace

class TestLinkJumps : public QObject {
    Q_OBJECT
private slots:
    void hrefSplit_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("hasFragment");
        QTest::addColumn<QByteArray>("fragment");
        QTest::newRow("path and fragment") << QByteArray("\"other.html#top\"") << QByteArray("other.html") << true << QByteArray("top");
        QTest::newRow("fragment only") << QByteArray("'#top'") << QByteArray() << true << QByteArray("top");
        QTest::newRow("no fragment") << QByteArray("\"dir/a.html\"") << QByteArray("dir/a.html") << false << QByteArray();
        QTest::newRow("unquoted") << QByteArray("a.html#x") << QByteArray("a.html") << true << QByteArray("x");
        QTest::newRow("last # wins") << QByteArray("\"a#b#c\"") << QByteArray("a#b") << true << QByteArray("c");
        QTest::newRow("# before a slash is part of the path") << QByteArray("\"a#b/c.html\"") << QByteArray("a#b/c.html") << false << QByteArray();
        QTest::newRow("# before a backslash too") << QByteArray("\"a#b\\c\"") << QByteArray("a#b\\c") << false << QByteArray();
        // Two quotes with nothing between them are left as the path, quotes included.
        QTest::newRow("two quotes are kept") << QByteArray("\"\"") << QByteArray("\"\"") << false << QByteArray();
        QTest::newRow("mismatched quotes are kept") << QByteArray("\"a.html'") << QByteArray("\"a.html'") << false << QByteArray();
        QTest::newRow("empty fragment") << QByteArray("\"a.html#\"") << QByteArray("a.html") << true << QByteArray();
    }

    void hrefSplit()
    {
        QFETCH(QByteArray, token);
        QFETCH(QByteArray, path);
        QFETCH(bool, hasFragment);
        QFETCH(QByteArray, fragment);
        const HrefParts parts = splitHref(view(token));
        QCOMPARE(bytes(parts.path), path);
        QCOMPARE(parts.hasFragment, hasFragment);
        QCOMPARE(bytes(parts.fragment), fragment);
    }

    // A relative path is joined to the document folder, and a rooted one to the site root. The
    // query is cut off before percent escapes are decoded as UTF-8, so an escaped ? stays in the
    // file name.
    void hrefFile_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("file");
        const QString doc = QStringLiteral("/site/docs"), root = QStringLiteral("/site");
        QTest::newRow("relative") << QByteArray("a.html") << doc << root << QStringLiteral("/site/docs/a.html");
        QTest::newRow("parent folder") << QByteArray("../img/b.html") << doc << root << QStringLiteral("/site/img/b.html");
        QTest::newRow("rooted from the site root") << QByteArray("/x/c.html") << doc << root << QStringLiteral("/site/x/c.html");
        QTest::newRow("query dropped") << QByteArray("a.html?lang=ja&x=1") << doc << root << QStringLiteral("/site/docs/a.html");
        QTest::newRow("escapes decoded") << QByteArray("my%20page%E6%97%A5.html") << doc << root << QStringLiteral("/site/docs/my page日.html");
        QTest::newRow("escaped query mark stays") << QByteArray("a%3Fb.html") << doc << root << QStringLiteral("/site/docs/a?b.html");
        // An empty string means no local file. That is the result when a never-saved document has
        // no folder, a rooted path has no root, or the path is a scheme, a bare query or an
        // escaped NUL.
        QTest::newRow("never-saved document") << QByteArray("a.html") << QString() << QString() << QString();
        QTest::newRow("rooted without a root") << QByteArray("/x.html") << doc << QString() << QString();
        QTest::newRow("web address") << QByteArray("http://example.org/a.html") << doc << root << QString();
        QTest::newRow("mail address") << QByteArray("mailto:a@example.org") << doc << root << QString();
        QTest::newRow("only a query") << QByteArray("?x=1") << doc << root << QString();
        QTest::newRow("escaped NUL") << QByteArray("a%00.html") << doc << root << QString();
    }

    void hrefFile()
    {
        QFETCH(QByteArray, path);
        QFETCH(QString, folder);
        QFETCH(QString, root);
        QFETCH(QString, file);
        QCOMPARE(hrefFilePath(view(path), folder, root), file);
    }

    // found is the whole attribute text the jump selects, and start is its byte offset. In the
    // name row, <p>x</p> takes 8 bytes and <a plus a blank takes 3 more, so start is 11.
    void anchors_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("fragment");
        QTest::addColumn<QByteArray>("found"); // the selected text, empty when none
        QTest::addColumn<int>("start");
        QTest::newRow("name") << QByteArray("<p>x</p><a name=\"top\">") << QByteArray("top") << QByteArray("name=\"top\"") << 11;
        QTest::newRow("id") << QByteArray("<h2 class=\"a\" id=\"top\">") << QByteArray("top") << QByteArray("id=\"top\"") << 14;
        QTest::newRow("first from the start") << QByteArray("<a id=\"t\"><b name=\"t\">") << QByteArray("t") << QByteArray("id=\"t\"") << 3;
        // The attribute name must stand on its own, so grid= and data-id= do not count.
        QTest::newRow("not inside grid=") << QByteArray("<div grid=\"f\"><p id=\"f\">") << QByteArray("f") << QByteArray("id=\"f\"") << 17;
        QTest::newRow("not inside a data- name") << QByteArray("<div data-id=\"f\">") << QByteArray("f") << QByteArray() << -1;
        QTest::newRow("not in text") << QByteArray("<p>write id=\"f\" here</p>") << QByteArray("f") << QByteArray() << -1;
        // Only attributes inside a tag count; text, another attribute's value and a comment do
        // not.
        QTest::newRow("not inside another value") << QByteArray("<p title='id=\"f\"'>") << QByteArray("f") << QByteArray() << -1;
        QTest::newRow("not in a comment") << QByteArray("<!-- <a id=\"f\"> --><a name=\"f\">") << QByteArray("f") << QByteArray("name=\"f\"") << 22;
        // The value must equal the fragment as a whole and be in double quotes.
        QTest::newRow("value must match whole") << QByteArray("<a id=\"fx\"><a id=\"f\">") << QByteArray("f") << QByteArray("id=\"f\"") << 14;
        QTest::newRow("single quotes do not count") << QByteArray("<a id='f'>") << QByteArray("f") << QByteArray() << -1;
        // Offsets count bytes, and the fragment is compared as UTF-8.
        QTest::newRow("UTF-8 fragment") << QByteArray("<a name=\"目次\">") << QByteArray("目次") << QByteArray("name=\"目次\"") << 3;
    }

    void anchors()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, fragment);
        QFETCH(QByteArray, found);
        QFETCH(int, start);
        const auto range = findAnchor(view(text), view(fragment));
        // A range is expected exactly when found is not empty.
        QCOMPARE(range.has_value(), !found.isEmpty());
        if (range) {
            QCOMPARE(int(range->start), start);
            QCOMPARE(text.mid(qsizetype(range->start), qsizetype(range->length)), found);
        }
    }

    // Only http and https with a host are opened. With mail set, the token is a bare address and
    // gets mailto: in front. A mailto address with a query, two at signs, no dot in the domain or
    // a label starting with - is not opened.
    void addresses_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<bool>("mail");
        QTest::addColumn<QString>("url"); // empty: not opened
        QTest::newRow("http") << QByteArray("http://example.org/a?b=1") << false << QStringLiteral("http://example.org/a?b=1");
        QTest::newRow("https") << QByteArray("https://example.org/") << false << QStringLiteral("https://example.org/");
        QTest::newRow("ftp") << QByteArray("ftp://example.org/f") << false << QString();
        QTest::newRow("file") << QByteArray("file:///etc/passwd") << false << QString();
        QTest::newRow("http without a host") << QByteArray("http:///x") << false << QString();
        QTest::newRow("mail address") << QByteArray("a.b+c@example.co.jp") << true << QStringLiteral("mailto:a.b+c@example.co.jp");
        QTest::newRow("mailto address") << QByteArray("mailto:a@example.org") << false << QStringLiteral("mailto:a@example.org");
        QTest::newRow("mailto with a query") << QByteArray("mailto:a@example.org?attach=/etc/passwd") << false << QString();
        QTest::newRow("mailto with two at signs") << QByteArray("mailto:a@b@example.org") << false << QString();
        QTest::newRow("mailto without a dot") << QByteArray("mailto:a@localhost") << false << QString();
        QTest::newRow("mail with a bad label") << QByteArray("a@-x.org") << true << QString();
    }

    void addresses()
    {
        QFETCH(QByteArray, token);
        QFETCH(bool, mail);
        QFETCH(QString, url);
        const auto opened = openableAddress(view(token), mail);
        // A missing URL compares as an empty string, which matches the rows that expect nothing to
        // be opened.
        QCOMPARE(opened ? opened->toString() : QString(), url);
    }

    // Positions are the byte offsets of the keyword. The first Perl line plus its break is 9
    // bytes, so the second sub is at 9.
    void declarations_data()
    {
        QTest::addColumn<ScriptDialect>("dialect");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<QList<int>>("positions");
        const auto Pl = ScriptDialect::Perl;
        const auto Php = ScriptDialect::Php;
        // The Perl sub keyword matches in any case; a forward declaration that ends in ; is
        // skipped.
        QTest::newRow("perl subs") << Pl << QByteArray("sub a {}\nSUB  b\t{ }\nsub c;\n")
                                   << QByteArrayList{"a", "b"} << QList<int>{0, 9};
        // After the name only blanks or line breaks may come before the brace, so a prototype
        // fails, and so does a missing name. The sub e line follows lines of 10 and 13 bytes, so
        // it is at 23.
        QTest::newRow("perl needs blanks then a brace") << Pl << QByteArray("sub(x) {}\nsub d ($) {}\nsub e\n{\n}")
                                                        << QByteArrayList{"e"} << QList<int>{23};
        // The keyword must start on a word boundary, and a $ before it also rules it out.
        QTest::newRow("perl keyword on a boundary") << Pl << QByteArray("mysub f {} $sub g {}") << QByteArrayList{} << QList<int>{};
        QTest::newRow("php functions any case") << Php << QByteArray("<?php\nfunction f($x) {}\nFUNCTION &G ()\n")
                                                << QByteArrayList{"f", "G"} << QList<int>{6, 24};
        QTest::newRow("php reference with blanks") << Php << QByteArray("function & h(){}") << QByteArrayList{"h"} << QList<int>{0};
        // A function with no name before ( is not recorded.
        QTest::newRow("php closure is no declaration") << Php << QByteArray("$f = function ($x) {};") << QByteArrayList{} << QList<int>{};
    }

    void declarations()
    {
        QFETCH(ScriptDialect, dialect);
        QFETCH(QByteArray, text);
        QFETCH(QByteArrayList, names);
        QFETCH(QList<int>, positions);
        QByteArrayList gotNames;
        QList<int> gotPositions;
        for (const Declaration &d : scanDeclarations(view(text), dialect)) {
            gotNames << bytes(d.name);
            gotPositions << int(d.position);
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotPositions, positions);
    }

    // Each row gives the name found at the | offset and the offset of its declaration.
    void calls_data()
    {
        QTest::addColumn<ScriptDialect>("dialect");
        QTest::addColumn<QByteArray>("marked"); // "|" marks the offset
        QTest::addColumn<QByteArray>("name");   // empty: no call there
        QTest::addColumn<int>("declaration");   // -1: none
        const auto Pl = ScriptDialect::Perl;
        const auto Php = ScriptDialect::Php;
        const QByteArray perl = "&pr|int_it(1);\nsub print_it {\n}\n";
        // Perl calls need & before the name. The declaration is at 14, where sub starts after the
        // 14-byte first line.
        QTest::newRow("perl call after &") << Pl << perl << QByteArray("print_it") << 14;
        QTest::newRow("perl name without &") << Pl << QByteArray("pr|int_it();\nsub print_it {}") << QByteArray() << -1;
        // Perl names must match exactly, so Print finds no sub print.
        QTest::newRow("perl name is exact") << Pl << QByteArray("&Pr|int();\nsub print {}") << QByteArray("Print") << -1;
        // PHP matches the declaration in any case, so show finds Show, whose line starts at 15.
        QTest::newRow("php call") << Php << QByteArray("<?php sh|ow(1);\nfunction Show($a) {}") << QByteArray("show") << 15;
        // A $ before the name makes it a variable, not a call.
        QTest::newRow("php variable is no call") << Php << QByteArray("<?php $sh|ow = 1;\nfunction show() {}") << QByteArray() << -1;
        // An unknown function still yields its name, but no declaration.
        QTest::newRow("php unknown function") << Php << QByteArray("<?php no|ne();") << QByteArray("none") << -1;
    }

    void calls()
    {
        QFETCH(ScriptDialect, dialect);
        QFETCH(QByteArray, marked);
        QFETCH(QByteArray, name);
        QFETCH(int, declaration);
        const qsizetype offset = marked.indexOf('|');
        QByteArray text = marked;
        // Once the mark is removed, offset points at the character that followed it.
        text.remove(offset, 1);
        const auto called = calledNameAt(view(text), std::size_t(offset), dialect);
        QCOMPARE(called ? bytes(*called) : QByteArray(), name);
        // The declaration is searched for only when a name was found.
        const auto at = called ? findDeclaration(view(text), *called, dialect) : std::nullopt;
        QCOMPARE(at ? int(*at) : -1, declaration);
    }
};

QUILLON_TEST(TestLinkJumps)
#include "tst_link_jumps.moc"
