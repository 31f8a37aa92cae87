// The HTML Living Standard type: what its compiled grammar answers, and that the grammar stays
// what its generator makes of the pinned metadata.
#include "assist/attribute_triples.h"
#include "assist/document_types.h"
#include "assist/dtd_queries.h"
#include "assist/type_selection.h"

#include <QProcess>
#include <QtTest>

#include <algorithm>

#include "test_registry.h"

using namespace quillon;

namespace {

// Builds a fresh ActiveGrammar and selects the Living Standard type into it; a failed selection
// hands back a value carrying a message, and that stops the whole test run through qFatal rather
// than failing one case, since no later check means anything without the grammar.
ActiveGrammar livingStandard()
{
    ActiveGrammar g;
    if (auto error = selectDocumentType(g, kLivingStandardPosition))
        qFatal("%s", qPrintable(error->message));
    return g;
}

// Converts the Qt name to std::string and scans the list for an exact, case-sensitive match; an
// empty list always gives false.
bool contains(const std::vector<std::string> &list, const QString &name)
{
    return std::find(list.begin(), list.end(), name.toStdString()) != list.end();
}

// Returns the type string of the first triple whose name equals the attribute, such as "CDATA" or
// an enumeration like "(get|post|dialog)"; "(undeclared)" marks absence, and because it also
// starts with "(" and ends with ")" it passes the bracket check in attributeValues, where an
// undeclared attribute then shows up as a missing value.
std::string valuesOf(const ActiveGrammar &g, const std::string &element, const std::string &attribute)
{
    for (const auto &t : attributeTriples(g, element))
        if (t.name == attribute)
            return t.type;
    return "(undeclared)";
}

} // namespace

class TestHtml5Grammar : public QObject {
    Q_OBJECT
private slots:
    // typeAndFlags checks the table entry at kLivingStandardPosition (its action name, its blob
    // name, and that looking up "html5" leads back to the same position), then the fields that
    // selecting that type writes into a fresh grammar.
    void typeAndFlags()
    {
        const DocumentType &type = documentTypes()[kLivingStandardPosition];
        QCOMPARE(QString::fromLatin1(type.action), QStringLiteral("actHTML5"));
        QCOMPARE(type.blobName(), std::string("dbhtml5"));
        QCOMPARE(documentTypePosition("html5"), std::optional<int>(kLivingStandardPosition));
        const ActiveGrammar g = livingStandard();
        QCOMPARE(g.caption, QStringLiteral("HTML (Living Standard)"));
        QCOMPARE(g.doctypeLine, std::string("<!DOCTYPE html>"));
        // An HTML mode: lower-case names, no XML forms.
        QVERIFY(g.lowerCaseNames);
        QVERIFY(!g.xhtmlSyntax && !g.modularXhtml && !g.wmlMode);
        // The legacy types keep their case rules.
        ActiveGrammar loose;
        // A second grammar selected at another position must come back with lowerCaseNames unset,
        // so the flag follows the selected type and is not left on for every type.
        QVERIFY(!selectDocumentType(loose, 1));
        QVERIFY(!loose.lowerCaseNames);
    }

    // Each row gives a parent, a child, and whether allowedChildren of the parent must list the
    // child; rows are named "child in parent", for example "li in ul".
    void children_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("child");
        QTest::addColumn<bool>("allowed");
        // Builds one data row from plain C strings so the table below stays one line per pair.
        auto row = [](const char *parent, const char *child, bool allowed) {
            QTest::addRow("%s in %s", child, parent) << QString::fromLatin1(parent) << QString::fromLatin1(child) << allowed;
        };
        // ul: li and the script-supporting elements only.
        row("ul", "li", true);
        row("ul", "script", true);
        row("ul", "template", true);
        row("ul", "div", false);
        row("ol", "li", true);
        row("menu", "li", true);
        // p holds phrasing content, never a block.
        row("p", "span", true);
        row("p", "img", true);
        row("p", "div", false);
        row("p", "p", false);
        row("p", "ul", false);
        row("p", "section", false);
        // a excludes interactive content (and a itself); an image inside a link stays allowed.
        row("a", "img", true);
        row("a", "span", true);
        row("a", "div", true);
        row("a", "a", false);
        row("a", "button", false);
        row("a", "select", false);
        row("a", "textarea", false);
        row("a", "iframe", false);
        row("a", "label", false);
        row("a", "details", false);
        row("button", "button", false);
        row("button", "span", true);
        // picture: sources, one image and the script-supporting elements.
        row("picture", "source", true);
        row("picture", "img", true);
        row("picture", "span", false);
        // body: flow content, the new sectioning and form elements among it (what completion
        // after "<se" offers).
        row("body", "section", true);
        row("body", "select", true);
        row("body", "main", true);
        row("body", "nav", true);
        row("body", "video", true);
        row("body", "template", true);
        row("body", "li", false);
        row("body", "head", false);
        row("html", "head", true);
        row("html", "body", true);
        row("head", "title", true);
        row("head", "meta", true);
        row("head", "div", false);
        row("table", "tr", true);
        row("table", "caption", true);
        row("table", "td", false);
        row("tr", "td", true);
        row("tr", "th", true);
        row("select", "option", true);
        row("select", "optgroup", true);
        row("select", "div", false);
        row("dl", "dt", true);
        row("dl", "div", true);
        row("map", "area", true);
        row("header", "header", false);
        row("header", "nav", true);
        row("form", "form", false);
        row("form", "input", true);
        row("video", "source", true);
        row("video", "track", true);
        row("video", "video", false);
        row("template", "li", true);
        row("template", "tr", true);
    }
    // Selects a new grammar per row and asks allowedChildren for the parent's full list; the test
    // passes when membership of the child equals the expected flag, so both "offered" and "not
    // offered" are checked.
    void children()
    {
        QFETCH(QString, parent);
        QFETCH(QString, child);
        QFETCH(bool, allowed);
        ActiveGrammar g = livingStandard();
        const auto list = allowedChildren(g, parent.toStdString(), false);
        // On failure the message lists everything the parent offers, each name followed by a
        // space, e.g. "picture offers source img script template ", built by a lambda called in
        // place.
        QVERIFY2(contains(list, child) == allowed, qPrintable(parent + QStringLiteral(" offers ") + QString::fromStdString([&] {
                     std::string s;
                     for (const auto &n : list)
                         s += n + " ";
                     return s;
                 }())));
    }

    // Each element carries two expectations: whether it is empty (void) and whether its end tag
    // may be left out; no row expects both.
    void emptyAndOmissible_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("endOmissible");
        QTest::newRow("br") << "br" << true << false;
        QTest::newRow("img") << "img" << true << false;
        QTest::newRow("input") << "input" << true << false;
        QTest::newRow("meta") << "meta" << true << false;
        QTest::newRow("link") << "link" << true << false;
        QTest::newRow("source") << "source" << true << false;
        QTest::newRow("track") << "track" << true << false;
        QTest::newRow("wbr") << "wbr" << true << false;
        QTest::newRow("hr") << "hr" << true << false;
        QTest::newRow("col") << "col" << true << false;
        // "<b" is a prefix of "<br", so b must still come back as not empty.
        QTest::newRow("b is not br") << "b" << false << false;
        QTest::newRow("li") << "li" << false << true;
        QTest::newRow("p") << "p" << false << true;
        QTest::newRow("tr") << "tr" << false << true;
        QTest::newRow("td") << "td" << false << true;
        QTest::newRow("th") << "th" << false << true;
        QTest::newRow("dt") << "dt" << false << true;
        QTest::newRow("dd") << "dd" << false << true;
        QTest::newRow("option") << "option" << false << true;
        QTest::newRow("tbody") << "tbody" << false << true;
        QTest::newRow("body") << "body" << false << true;
        QTest::newRow("div") << "div" << false << false;
        QTest::newRow("ul") << "ul" << false << false;
        QTest::newRow("section") << "section" << false << false;
        QTest::newRow("template") << "template" << false << false;
        QTest::newRow("a") << "a" << false << false;
    }
    // Checks the same element through three queries that must agree: IsEmptytag, IsOmissibleEnd
    // and the endOmissible field of tagOmission.
    void emptyAndOmissible()
    {
        QFETCH(QString, element);
        QFETCH(bool, empty);
        QFETCH(bool, endOmissible);
        const ActiveGrammar g = livingStandard();
        const std::string name = element.toStdString();
        // IsEmptytag takes the name as it appears after "<" in the start tag, e.g. "<br", while
        // the other two queries take the bare name.
        QCOMPARE(IsEmptytag(g, "<" + name), empty);
        QCOMPARE(IsOmissibleEnd(g, name), endOmissible);
        const auto flags = tagOmission(g, name);
        // tagOmission must return a value for every element in the table, void ones included,
        // before its flag is compared.
        QVERIFY(flags);
        QCOMPARE(flags->endOmissible, endOmissible);
    }

    // values lists alternatives the enumeration must contain and absent lists ones it must not; an
    // "" in absent rules out an empty alternative, such as one produced by "||" or a trailing "|".
    void attributeValues_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QStringList>("values");   // each must be offered
        QTest::addColumn<QStringList>("absent");   // none of these may be
        QTest::newRow("input type") << "input" << "type"
                                    << QStringList{"text", "email", "date", "datetime-local", "color", "range", "search", "hidden", "checkbox"}
                                    << QStringList{"datetime", ""};
        QTest::newRow("button type") << "button" << "type" << QStringList{"submit", "reset", "button"} << QStringList{"text"};
        QTest::newRow("a referrerpolicy") << "a" << "referrerpolicy"
                                          << QStringList{"no-referrer", "origin", "same-origin", "strict-origin-when-cross-origin", "unsafe-url"}
                                          << QStringList{""};
        QTest::newRow("img referrerpolicy") << "img" << "referrerpolicy" << QStringList{"no-referrer", "unsafe-url"} << QStringList{};
        QTest::newRow("img loading") << "img" << "loading" << QStringList{"lazy", "eager"} << QStringList{};
        QTest::newRow("form method") << "form" << "method" << QStringList{"get", "post", "dialog"} << QStringList{};
        QTest::newRow("global dir") << "section" << "dir" << QStringList{"ltr", "rtl", "auto"} << QStringList{};
        // A boolean attribute is expected as an enumeration whose only value is its own name, e.g.
        // "(required)".
        QTest::newRow("boolean: input required") << "input" << "required" << QStringList{"required"} << QStringList{};
        QTest::newRow("boolean: global hidden-free inert") << "div" << "inert" << QStringList{"inert"} << QStringList{};
    }
    // The attribute's type must be a bracketed enumeration; the brackets are stripped and the rest
    // split on "|".
    void attributeValues()
    {
        QFETCH(QString, element);
        QFETCH(QString, attribute);
        QFETCH(QStringList, values);
        QFETCH(QStringList, absent);
        const ActiveGrammar g = livingStandard();
        const QString type = QString::fromStdString(valuesOf(g, element.toStdString(), attribute.toStdString()));
        QVERIFY2(type.startsWith(QLatin1Char('(')) && type.endsWith(QLatin1Char(')')), qPrintable(type));
        // Worked case: "(submit|reset|button)" loses its first and last characters to give
        // "submit|reset|button", which splits into three values.
        const QStringList offered = type.mid(1, type.size() - 2).split(QLatin1Char('|'));
        for (const QString &v : values)
            QVERIFY2(offered.contains(v), qPrintable(v + QStringLiteral(" not in ") + type));
        for (const QString &v : absent)
            QVERIFY2(!offered.contains(v), qPrintable(v + QStringLiteral(" in ") + type));
    }

    // Deprecated elements and attributes stay in the legacy types only; patterns and free text
    // are CDATA; names by pattern are not declared.
    void leftOut()
    {
        // A name whose declarationIndex comes back empty is not declared in this grammar at all.
        const ActiveGrammar g = livingStandard();
        for (const char *name : {"font", "center", "frameset", "frame", "marquee", "acronym", "tt", "big", "strike"})
            QVERIFY2(!declarationIndex(g, name), name);
        // Attributes dropped from the type come back with valuesOf's "(undeclared)" marker rather
        // than with an empty type.
        QCOMPARE(valuesOf(g, "table", "border"), std::string("(undeclared)"));
        QCOMPARE(valuesOf(g, "body", "bgcolor"), std::string("(undeclared)"));
        QCOMPARE(valuesOf(g, "a", "href"), std::string("CDATA"));
        QCOMPARE(valuesOf(g, "div", "id"), std::string("CDATA"));
        // No declared attribute name on div may contain "*", so attributes matched by a name
        // pattern never reach the completion list.
        for (const auto &t : attributeTriples(g, "div"))
            QVERIFY2(t.name.find('*') == std::string::npos, t.name.c_str());
        // Block and inline classification must still work on the new type, and span must not count
        // as both.
        QVERIFY(IsBlockElement(g, "section"));
        QVERIFY(IsInlineElement(g, "span"));
        QVERIFY(!IsBlockElement(g, "span"));
        QCOMPARE(valuesOf(g, "html", "lang"), std::string("CDATA"));
    }

    // quillon-dtd answers for the type like for the others.
    void commandLineTool()
    {
        // Runs the built quillon-dtd program with the type name, the query and the parent; each
        // offered child is expected on its own line, and empty lines are dropped before checking.
        QProcess p;
        p.start(QStringLiteral(QUILLON_BIN_DIR "/quillon-dtd"), {QStringLiteral("html5"), QStringLiteral("children"), QStringLiteral("picture")});
        // Allows up to 30 seconds; a process that does not finish fails here before the exit code
        // is read.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The picture rows match those in children_data, so the command-line answer must agree
        // with the in-process one.
        QVERIFY2(lines.contains(QStringLiteral("source")) && lines.contains(QStringLiteral("img")), qPrintable(lines.join(u' ')));
        QVERIFY(!lines.contains(QStringLiteral("span")));
    }
};

// Hands the class to QUILLON_TEST from test_registry.h; the moc include that follows provides the
// Q_OBJECT code for a class declared inside a .cpp file.
QUILLON_TEST(TestHtml5Grammar)
#include "tst_html5_grammar.moc"
