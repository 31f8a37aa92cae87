// The completion candidate builders on marked texts ("‸" is the caret), with the real grammars.
#include "assist/completion_candidates.h"
#include "assist/completion_insertion.h"
#include "assist/style_sheet_rules.h"

#include <QTimeZone>
#include <QtTest>

#include "caret_text.h"
#include "grammar_fixture.h"
#include "test_registry.h"

using namespace quillon;
using quillon::testing::caretText;
using quillon::testing::grammarOf;

Q_DECLARE_METATYPE(quillon::DocumentMode)

namespace {

QString fixtureFolder()
{
    return QStringLiteral(QUILLON_FIXTURES "/assist/completion");
}

// "chkHnCheck=1 chkWarning=0" over the defaults of dtd.ini.
DtdSettings dtdWith(const QString &changes)
{
    DtdSettings s = DtdSettings::fromIni(IniFile::parse(QByteArray()));
    for (const QString &change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList kv = change.split(QLatin1Char('='));
        s.set(kv[0].toUtf8().constData(), kv.value(1));
    }
    return s;
}

QStringList captions(const CandidateList &list)
{
    QStringList out;
    for (const Candidate &c : list.items)
        out << QString::fromStdString(c.caption);
    return out;
}

const Candidate *find(const CandidateList &list, const char *caption)
{
    for (const Candidate &c : list.items)
        if (c.caption == caption)
            return &c;
    return nullptr;
}

enum class Builder { Element, Attribute, Value };

CandidateList build(Builder which, const char *type, DocumentMode mode, const QByteArray &marked, const QString &dtdChanges,
                    bool lower, const QString &path = {})
{
    ActiveGrammar grammar = grammarOf(type);
    const DtdSettings dtd = dtdWith(dtdChanges);
    const auto [text, caret] = caretText(marked);
    PlainScanFacts facts(text, mode, grammar, path);
    CompletionRequest r;
    r.text = text;
    r.caret = caret;
    r.mode = mode;
    r.grammar = &grammar;
    r.facts = &facts;
    r.options.dtd = &dtd;
    r.options.lowerCaseElements = lower;
    r.options.lowerCaseAttributes = lower;
    r.options.charset = "UTF-8";
    r.options.defaultDocument = "<html>\\n|</html>";
    r.options.now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone(2 * 3600));
    switch (which) {
    case Builder::Element:
        return elementCandidates(r);
    case Builder::Attribute:
        return attributeCandidates(r);
    case Builder::Value:
        break;
    }
    return valueCandidates(r);
}

} // namespace

class TestCompletionCandidates : public QObject {
    Q_OBJECT

    static void addColumns()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<DocumentMode>("mode");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("dtd");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<QStringList>("present");   // "caption" or "caption=text"
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("note");          // a part of one note, or empty
    }

    static void check(const CandidateList &list, const QStringList &present, const QStringList &absent, const QString &note)
    {
        const QStringList shown = captions(list);
        for (const QString &p : present) {
            const qsizetype eq = p.indexOf(QLatin1Char('='), 1);
            const QString caption = eq > 0 ? p.left(eq) : p;
            const Candidate *c = find(list, caption.toUtf8().constData());
            QVERIFY2(c, qPrintable(caption + QLatin1String(" missing from ") + shown.join(QLatin1Char(','))));
            if (eq > 0)
                QCOMPARE(QString::fromStdString(c->text), p.mid(eq + 1));
        }
        for (const QString &a : absent)
            QVERIFY2(!shown.contains(a), qPrintable(a + QLatin1String(" offered")));
        if (note.isEmpty())
            return;
        const QString all = list.notes.join(QLatin1Char('\n')) + QLatin1Char('\n') + list.question;
        QVERIFY2(all.contains(note), qPrintable(all));
    }

private slots:
    void elements_data()
    {
        addColumns();
        const auto H = DocumentMode::Html;
        QTest::newRow("empty HTML 4.01 document") << QByteArray("loose") << H << QByteArray("‸") << "" << false
                                                  << QStringList{"!--=<!-- | -->", "!DOCTYPE", "HTML=<HTML>|</HTML>", "html w=<html>\\n|</html>"}
                                                  << QStringList{"!CDATA", "html x", "?xml"} << "";
        QTest::newRow("empty XHTML 1.0 document")
            << QByteArray("xhtml1transitional") << H << QByteArray("‸") << "" << false
            << QStringList{"!CDATA=<![CDATA[ | ]]>", "html",
                           "html x=<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\" lang=\"ja\">\\n|\\n</html>",
                           "?xml=<?xml version=\"1.0\" encoding=\"UTF-8\"?>"}
            << QStringList{"HTML"} << "";
        QTest::newRow("XHTML past the start: no ?xml") << QByteArray("xhtml1strict") << H << QByteArray("\r\n‸") << ""
                                                        << false << QStringList{"html x"} << QStringList{"?xml"} << "";
        QTest::newRow("ul gives li and its end") << QByteArray("loose") << H << QByteArray("<body>\r\n<ul>\r\n‸") << "" << true
                                                 << QStringList{"li=<li>|</li>", "/ul=</ul>"} << QStringList{"p", "/body"}
                                                 << "親要素 : ul を検出しました...";
        QTest::newRow("upper case elements") << QByteArray("loose") << H << QByteArray("<BODY>‸") << "" << false
                                             << QStringList{"P=<P>|</P>", "BR=<BR>", "/BODY=</BODY>"} << QStringList{"p"} << "";
        QTest::newRow("XHTML empty element") << QByteArray("xhtml1transitional") << H << QByteArray("<body><p>‸") << ""
                                             << false << QStringList{"br=<br />", "/p=</p>"} << QStringList{} << "";
        QTest::newRow("Strict body has no inline") << QByteArray("strict") << H << QByteArray("<body>‸") << "" << true
                                                   << QStringList{"p", "div"} << QStringList{"b", "font", "center"} << "";
        QTest::newRow("headings one level deeper at most")
            << QByteArray("loose") << H << QByteArray("<body><h2>T</h2>\r\n‸") << "chkHnCheck=1" << true
            << QStringList{"h1", "h2", "h3"} << QStringList{"h4", "h5", "h6"} << "";
        QTest::newRow("heading rule off") << QByteArray("loose") << H << QByteArray("<body><h2>T</h2>\r\n‸") << "" << true
                                          << QStringList{"h6"} << QStringList{} << "";
        QTest::newRow("table allows tr") << QByteArray("strict") << H << QByteArray("<body><table>‸") << "" << true
                                         << QStringList{"tr", "tbody", "/table"} << QStringList{} << "";
        QTest::newRow("head adds the meta items")
            << QByteArray("loose") << H << QByteArray("<html><head>‸") << "" << true
            << QStringList{"meta-content=<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">",
                           "meta-cache=<meta http-equiv=\"pragma\" content=\"no-cache\">\r\n<meta http-equiv=\"cache-control\" content=\"no-cache\">",
                           "title"}
            << QStringList{} << "";
        QTest::newRow("mobile type body") << QByteArray("xhtmlmobileprofile10") << H << QByteArray("<html><body>\r\n‸") << ""
                                          << false << QStringList{"p", "/body"} << QStringList{"frameset"} << "";
        QTest::newRow("free choice without the grammar check")
            << QByteArray("loose") << H << QByteArray("<body><ul>‸") << "chkArrowELM=0" << true
            << QStringList{"font", "li", "/ul"} << QStringList{} << "";
        QTest::newRow("unknown parent asks") << QByteArray("loose") << H << QByteArray("<body><blink>‸")
                                             << "chkParentWarning=1" << true << QStringList{"font", "/blink"} << QStringList{}
                                             << "定義エラー : 親要素「blink」";
        QTest::newRow("unknown parent, inside a comment") << QByteArray("loose") << H << QByteArray("<blink><!-- ‸")
                                                          << "chkParentWarning=1" << true << QStringList{"font"}
                                                          << QStringList{} << "ｺﾒﾝﾄ部分なので自由に記述できます...";
        QTest::newRow("Perl code: nothing") << QByteArray("loose") << DocumentMode::Perl << QByteArray("my $x = 1;\n‸") << ""
                                            << true << QStringList{} << QStringList{"!--"} << "";
        QTest::newRow("Perl print string") << QByteArray("loose") << DocumentMode::Perl << QByteArray("print \"<ul>‸\";")
                                           << "" << true << QStringList{"li", "/ul"} << QStringList{"p"} << "";
        QTest::newRow("Perl string without a parent: every element")
            << QByteArray("loose") << DocumentMode::Perl << QByteArray("print \"‸\";") << "" << true
            << QStringList{"p", "li", "font"} << QStringList{"html w"} << "";
        QTest::newRow("PHP document start") << QByteArray("loose") << DocumentMode::Php << QByteArray("‸") << "" << true
                                            << QStringList{"?php=<?php\\n|\\n?>", "html"} << QStringList{} << "";
    }
    void elements()
    {
        QFETCH(QByteArray, type);
        QFETCH(DocumentMode, mode);
        QFETCH(QByteArray, text);
        QFETCH(QString, dtd);
        QFETCH(bool, lower);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QString, note);
        const CandidateList list = build(Builder::Element, type.constData(), mode, text, dtd, lower);
        check(list, present, absent, note);
    }

    void elementTextsFromSettingsAreLiteral()
    {
        const CandidateList list = build(Builder::Element, "loose", DocumentMode::Html, "‸", "", false);
        QVERIFY(find(list, "html w")->literal);
        QVERIFY(find(list, "!DOCTYPE")->literal);
        QVERIFY(!find(list, "HTML")->literal);
    }

    void attributes_data()
    {
        addColumns();
        const auto H = DocumentMode::Html;
        QTest::newRow("img requires src and alt") << QByteArray("loose") << H << QByteArray("<img ‸") << "" << true
                                                  << QStringList{"src ★=src=\"|\"", "alt ★=alt=\"|\"", "width"}
                                                  << QStringList{"src", "alt"} << "";
        QTest::newRow("upper case names") << QByteArray("loose") << H << QByteArray("<img ‸") << "" << false
                                          << QStringList{"SRC ★=SRC=\"|\""} << QStringList{} << "";
        QTest::newRow("present attributes left out") << QByteArray("loose") << H << QByteArray("<img SRC=\"a.png\" ‸") << ""
                                                     << true << QStringList{"alt ★"} << QStringList{"src ★"} << "";
        QTest::newRow("boolean attribute") << QByteArray("loose") << H << QByteArray("<input ‸") << "" << true
                                           << QStringList{"checked=checked"} << QStringList{} << "";
        QTest::newRow("XHTML boolean attribute") << QByteArray("xhtml1transitional") << H << QByteArray("<input ‸") << ""
                                                 << false << QStringList{"checked=checked=\"checked\""} << QStringList{} << "";
        QTest::newRow("fixed value") << QByteArray("xhtml1strict") << H << QByteArray("<html ‸") << "" << false
                                     << QStringList{"xmlns ☆=xmlns=\"http://www.w3.org/1999/xhtml\""} << QStringList{} << "";
        QTest::newRow("end tag: nothing") << QByteArray("loose") << H << QByteArray("</p ‸") << "" << true << QStringList{}
                                          << QStringList{"class"} << "";
        QTest::newRow("unknown element") << QByteArray("strict") << H << QByteArray("<font ‸") << "" << true << QStringList{}
                                         << QStringList{} << "要素 : font は、HTML 4.01 Strict では定義されていません...";
        QTest::newRow("tag over several lines") << QByteArray("loose") << H << QByteArray("<img\r\n\tsrc=\"a\"\r\n\t‸") << ""
                                                << true << QStringList{"alt ★"} << QStringList{"src ★"} << "";
    }
    void attributes()
    {
        QFETCH(QByteArray, type);
        QFETCH(DocumentMode, mode);
        QFETCH(QByteArray, text);
        QFETCH(QString, dtd);
        QFETCH(bool, lower);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QString, note);
        check(build(Builder::Attribute, type.constData(), mode, text, dtd, lower), present, absent, note);
    }

    void currentAttribute_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << QByteArray("<img src=\"‸\"") << QByteArray("src");
        QTest::newRow("upper case") << QByteArray("<a HREF=\"‸\"") << QByteArray("href");
        QTest::newRow("after a tab") << QByteArray("<td\talign=\"‸\"") << QByteArray("align");
        QTest::newRow("on the next line") << QByteArray("<td\r\nvalign=\"‸\"") << QByteArray("valign");
        QTest::newRow("namespaced") << QByteArray("<html xml:lang=\"‸\"") << QByteArray("xml:lang");
        QTest::newRow("no equals sign") << QByteArray("<p ‸") << QByteArray();
    }
    void currentAttribute()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        const auto [t, caret] = caretText(text);
        QCOMPARE(QByteArray::fromStdString(currentAttributeAt(t, caret)), expected);
    }

    void values_data()
    {
        addColumns();
        QTest::addColumn<bool>("insertCaption");
        const auto H = DocumentMode::Html;
        QTest::newRow("enumerated") << QByteArray("loose") << H << QByteArray("<p align=\"‸\">") << "" << true
                                    << QStringList{"left", "center", "right", "justify"} << QStringList{} << "" << false;
        QTest::newRow("values found in the document")
            << QByteArray("loose") << H << QByteArray("<a target=\"main\">x</a><a target=\"_top\"></a><a target=\"‸\">") << ""
            << true << QStringList{"main", "_top"} << QStringList{} << "" << false;
        QTest::newRow("literal | and backslash values") << QByteArray("loose") << H
                                                        << QByteArray("<a title=\"a|b\\c\"></a><a title=\"‸\">") << "" << true
                                                        << QStringList{"a|b\\c"} << QStringList{} << "" << false;
        QTest::newRow("class from the style element")
            << QByteArray("loose") << H
            << QByteArray("<style>\r\np.note { color : red }\r\n.all{margin:0} div.boxed{} * .deep{}\r\n</style>\r\n<p class=\"‸\">")
            << "" << true << QStringList{"note=color : red", "all=margin:0", "deep"} << QStringList{"boxed"} << "" << true;
        QTest::newRow("class values in the document when sheets are off")
            << QByteArray("loose") << H << QByteArray("<style>.all{}</style><p class=\"x\"></p><p class=\"‸\">")
            << "chkAutoCSS=0" << true << QStringList{"x"} << QStringList{"all"} << "" << false;
        QTest::newRow("id from anchors") << QByteArray("loose") << H << QByteArray("<a href=\"#top\">t</a><div id=\"‸\">")
                                         << "" << true << QStringList{"top=*top"} << QStringList{} << "" << true;
        QTest::newRow("name from anchors") << QByteArray("loose") << H << QByteArray("<a href=\"#top\">t</a><a name=\"‸\">")
                                           << "" << true << QStringList{"top=top"} << QStringList{} << "" << false;
        QTest::newRow("languages") << QByteArray("loose") << H << QByteArray("<p lang=\"en\"></p><p lang=\"‸\">") << ""
                                   << true << QStringList{"ja=日本語", "ru=ロシア語"} << QStringList{"en-us"} << "" << true;
        QTest::newRow("xml:lang under XHTML") << QByteArray("xhtml1transitional") << H << QByteArray("<p xml:lang=\"‸\">")
                                              << "" << true << QStringList{"fr=フランス語"} << QStringList{} << "" << true;
        QTest::newRow("current time with the real offset")
            << QByteArray("loose") << H << QByteArray("<ins datetime=\"‸\">") << "" << true
            << QStringList{"現在の時間=2024-03-05T14:07:09+02:00"} << QStringList{} << "" << false;
        QTest::newRow("charsets") << QByteArray("loose") << H << QByteArray("<a charset=\"‸\">") << "" << true
                                  << QStringList{"Shift_JIS", "ISO-10646-UCS-4"} << QStringList{} << "" << false;
        QTest::newRow("event: script functions")
            << QByteArray("loose") << H
            << QByteArray("<script type=\"text/javascript\">\r\n<!--\r\nfunction go(a, b) { if (a) { x(); } }\r\n"
                          "FUNCTION stop() {}\r\n// -->\r\n</script>\r\n<body><p onclick=\"‸\">")
            << "" << true << QStringList{"go(|)=*go(a, b)", "stop()=*stop()"} << QStringList{"x(|)", "x()"} << "" << true;
        QTest::newRow("not between quotes") << QByteArray("loose") << H << QByteArray("<p align=\"l‸\">") << "" << true
                                            << QStringList{} << QStringList{"left"} << "" << false;
    }
    void values()
    {
        QFETCH(QByteArray, type);
        QFETCH(DocumentMode, mode);
        QFETCH(QByteArray, text);
        QFETCH(QString, dtd);
        QFETCH(bool, lower);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QString, note);
        QFETCH(bool, insertCaption);
        const CandidateList list = build(Builder::Value, type.constData(), mode, text, dtd, lower);
        check(list, present, absent, note);
        if (!present.isEmpty())
            QCOMPARE(list.insertCaption, insertCaption);
        for (const Candidate &c : list.items)
            if (!c.caption.ends_with(")"))
                QVERIFY2(c.literal, c.caption.c_str());
    }

    // Linked style sheets and script files are read beside a saved document; an unsaved one reads none.
    void linkedFiles()
    {
        const QString page = fixtureFolder() + QStringLiteral("/page.html");
        const QByteArray head = "<link rel=\"stylesheet\" href=\"site.css\"><link href=\"missing.css\">"
                                "<script src=\"tools.js\"></script>\r\n";
        CandidateList classes = build(Builder::Value, "loose", DocumentMode::Html, head + "<p class=\"‸\">", "", true, page);
        check(classes, {"ext=color: blue", "both=margin: 0", "printonly"}, {}, {});
        CandidateList ids = build(Builder::Value, "loose", DocumentMode::Html, head + "<p id=\"‸\">", "", true, page);
        check(ids, {"lead=margin: 0"}, {"both"}, {});
        CandidateList events = build(Builder::Value, "loose", DocumentMode::Html, head + "<p onload=\"‸\">", "", true, page);
        check(events, {"fromFile(|)=*fromFile(a, b)", "bare()=*bare()"}, {}, {});
        CandidateList unsaved = build(Builder::Value, "loose", DocumentMode::Html, head + "<p class=\"‸\">", "", true);
        QVERIFY(unsaved.items.empty());
        CandidateList secondOff = build(Builder::Value, "loose", DocumentMode::Html, head + "<p class=\"‸\">", "chkAutoCSS2=0", true, page);
        QVERIFY(secondOff.items.empty());
    }

    void scriptNames_data()
    {
        QTest::addColumn<DocumentMode>("mode");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<char>("sigil");
        QTest::addColumn<QStringList>("expected");
        const auto P = DocumentMode::Perl;
        QTest::newRow("scalars past comments and strings")
            << P << QByteArray("my $alpha = 1; # $comment\nprint '$single'; my $beta2 = \"$alpha\";\n$#list; $‸ $after") << '$'
            << QStringList{"alpha", "beta2"};
        QTest::newRow("arrays") << P << QByteArray("my @rows = (); my $x; push @rows, 1; @‸") << '@' << QStringList{"rows"};
        QTest::newRow("hashes") << P << QByteArray("my %seen; %‸") << '%' << QStringList{"seen"};
        QTest::newRow("subs of the whole document") << P << QByteArray("SUB first {\n}\n&‸\nsub second_one { }\n") << '&'
                                                    << QStringList{"first", "second_one"};
        QTest::newRow("PHP variables") << DocumentMode::Php << QByteArray("<?php $name = 1; # $hidden\n$other; $‸") << '$'
                                       << QStringList{"name", "other"};
        QTest::newRow("regexp after =~") << P << QByteArray("$x =~‸") << '~' << QStringList{"^\\s+", "[0-9]+$"};
        QTest::newRow("~ elsewhere") << P << QByteArray("$x ~‸") << '~' << QStringList{};
    }
    void scriptNames()
    {
        QFETCH(DocumentMode, mode);
        QFETCH(QByteArray, text);
        QFETCH(char, sigil);
        QFETCH(QStringList, expected);
        ActiveGrammar grammar = grammarOf("loose");
        const auto [t, caret] = caretText(text);
        PlainScanFacts facts(t, mode, grammar, {});
        CompletionRequest r{t, caret, mode, &grammar, &facts, {}};
        const CandidateList list = scriptNameCandidates(r, sigil, {QStringLiteral("^\\s+"), QStringLiteral("[0-9]+$")});
        QCOMPARE(captions(list), expected);
        if (sigil == '~' && !expected.isEmpty()) {
            QVERIFY(!list.sorted);
            QVERIFY(list.blankFirst);
        }
    }

    void styleSheetParse()
    {
        auto parsed = ParseStyleSheet("@import url(x.css);\r\n/* a { } */ h1, p.x { a : b ; }\r\n<!-- .y{} -->");
        const auto *rules = std::get_if<std::vector<StyleRule>>(&parsed);
        QVERIFY(rules);
        QCOMPARE(rules->size(), std::size_t(2));
        QCOMPARE(QByteArray::fromStdString((*rules)[0].selector), QByteArray("h1, p.x"));
        QCOMPARE(QByteArray::fromStdString((*rules)[0].declarations), QByteArray("a : b ;"));
        QCOMPARE(QByteArray::fromStdString((*rules)[1].selector), QByteArray(".y"));
        auto open = ParseStyleSheet("p { color: red");
        QVERIFY(std::holds_alternative<ParseError>(open));
        QCOMPARE(std::get<ParseError>(open).position, qsizetype(2));
        auto comment = ParseStyleSheet("p {} /* open");
        QCOMPARE(std::get<ParseError>(comment).position, qsizetype(5));
        const SelectorSubject s = selectorSubject("ul > li.item:hover#main");
        QCOMPARE(QByteArray::fromStdString(s.element), QByteArray("li"));
        QCOMPARE(QByteArray::fromStdString(s.className), QByteArray("item"));
        QCOMPARE(QByteArray::fromStdString(s.id), QByteArray("main"));
    }

    void insertion_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("endCut");
        QTest::addColumn<DocumentMode>("mode");
        QTest::addColumn<int>("dq");
        QTest::addColumn<QByteArray>("candidate");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QByteArray>("expected");
        const auto H = DocumentMode::Html;
        QTest::newRow("indent-list block") << QByteArray("<body>\r\n\t<t‸") << 1 << false << H << 2
                                           << QByteArray("<table>|</table>") << 1 << QByteArray("table>\\n\t\t|\\n\t</table>");
        QTest::newRow("text before the < on the line") << QByteArray("<body>x <t‸") << 1 << false << H << 2
                                                       << QByteArray("<table>|</table>") << 1 << QByteArray("table>|</table>");
        QTest::newRow("not in the indent list") << QByteArray("<body>\r\n<p‸") << 1 << false << H << 2
                                                << QByteArray("<p>|</p>") << 1 << QByteArray("p>|</p>");
        QTest::newRow("end tag cut") << QByteArray("<body>\r\n<t‸") << 1 << true << H << 2 << QByteArray("<table>|</table>")
                                     << 1 << QByteArray("table>|");
        QTest::newRow("Perl string, single quotes") << QByteArray("print \"<a href=\\\"x\\\" ‸") << 0 << false
                                                    << DocumentMode::Perl << 0 << QByteArray("title=\"|\"") << 0
                                                    << QByteArray("title='|'");
        QTest::newRow("Perl string, escaped quotes") << QByteArray("print \"<a ‸") << 0 << false << DocumentMode::Perl << 1
                                                     << QByteArray("title=\"|\"") << 0 << QByteArray("title=\\\\\"|\\\\\"");
        QTest::newRow("Perl string, in a block") << QByteArray("print \"\n<t‸") << 1 << false << DocumentMode::Perl << 2
                                                 << QByteArray("<table>|</table>") << 1 << QByteArray("table>|</table>");
    }
    void insertion()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, filter);
        QFETCH(bool, endCut);
        QFETCH(DocumentMode, mode);
        QFETCH(int, dq);
        QFETCH(QByteArray, candidate);
        QFETCH(int, removed);
        QFETCH(QByteArray, expected);
        const auto [t, caret] = caretText(text);
        InsertionInputs in;
        in.text = t;
        in.caret = caret;
        in.filterBytes = std::size_t(filter);
        in.typeThrough = true;
        in.openedByLessThan = true;
        in.endTagCut = endCut;
        in.indentElements = "|ul|table|";
        in.indentStep = "\t";
        in.mode = mode;
        in.caretInDoubleQuotedString = mode == DocumentMode::Perl;
        in.rdoPerlDQinDQ = dq;
        const PreparedInsertion p = prepareInsertion({"x", candidate.toStdString(), false}, in);
        QCOMPARE(int(p.removeBefore), removed);
        QCOMPARE(QByteArray::fromStdString(p.text), expected);
    }
};

QUILLON_TEST(TestCompletionCandidates)
#include "tst_completion_candidates.moc"
