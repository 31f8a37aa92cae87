// The boilerplate template language: codes, prompted fields, the caret split.
#include "assist/template_language.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

const QString kCancel = QStringLiteral("<cancel>");

// Answers from a list ("<cancel>" cancels) and records every question as "prompt[default]".
class ScriptedSources : public TemplateSources {
public:
    QStringList answers;
    QStringList asked;
    std::optional<QString> date;
    std::optional<QString> color;
    QString picked;
    std::optional<QString> path;

    QString charsetName() override { return QStringLiteral("Shift_JIS"); }
    QString typeCaption() override { return QStringLiteral("HTML 4.01 Strict"); }
    QString standardDate() override { return QStringLiteral("2024/05/06"); }
    std::optional<QString> dateFromDialog() override { return date; }
    std::optional<QString> colorFromDialog() override { return color; }
    QString colorFromPicker() override { return picked; }
    std::optional<QString> file(TemplateFile) override { return path; }
    std::optional<QString> askField(const QString &prompt, const QString &value) override
    {
        asked << prompt + "[" + value + "]";
        QString answer = answers.isEmpty() ? kCancel : answers.takeFirst();
        if (answer == kCancel)
            return std::nullopt;
        return answer;
    }
};

} // namespace

class TestTemplateLanguage : public QObject {
    Q_OBJECT
private slots:
    void expand_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QStringList>("asked");

        QTest::newRow("caret split") << QByteArray("<b>|</b>") << QStringList() << QByteArray("<b>") << QByteArray("</b>")
                                     << true << QStringList();
        QTest::newRow("later bars stay after") << QByteArray("a|b|c") << QStringList() << QByteArray("a") << QByteArray("b|c")
                                               << true << QStringList();
        QTest::newRow("literal bar does not split") << QByteArray("a\\|b") << QStringList() << QByteArray("a|b")
                                                    << QByteArray() << false << QStringList();
        QTest::newRow("literal backslash travels as 0xFF")
            << QByteArray("C:\\\\dir\\\\n") << QStringList() << QByteArray("C:\xFF" "dir\xFFn") << QByteArray() << false
            << QStringList();
        QTest::newRow("line break and tab") << QByteArray("<ul>\\n\\t<li>|</li>\\n</ul>") << QStringList()
                                            << QByteArray("<ul>\r\n\t<li>") << QByteArray("</li>\r\n</ul>") << true
                                            << QStringList();
        QTest::newRow("indent, step and caret codes left for the insertion")
            << QByteArray("\\d\\i<p>\\%") << QStringList() << QByteArray("\\d\\i<p>\\%") << QByteArray() << false
            << QStringList();
        QTest::newRow("unknown code kept") << QByteArray("\\q\\Z") << QStringList() << QByteArray("\\q\\Z") << QByteArray()
                                           << false << QStringList();
        QTest::newRow("final lone backslash") << QByteArray("end\\") << QStringList() << QByteArray("end\\") << QByteArray()
                                              << false << QStringList();
        QTest::newRow("Japanese text") << QByteArray("表n\\n") << QStringList() << QByteArray("表n\r\n") << QByteArray()
                                       << false << QStringList();
        QTest::newRow("charset and caption") << QByteArray("charset=\\m; \\v|") << QStringList()
                                             << QByteArray("charset=Shift_JIS; HTML 4.01 Strict") << QByteArray() << true
                                             << QStringList();
        QTest::newRow("standard date") << QByteArray("<p>\\Y</p>") << QStringList() << QByteArray("<p>2024/05/06</p>")
                                       << QByteArray() << false << QStringList();

        QTest::newRow("field with default asked once, filled twice")
            << QByteArray("<a href=\"/*URL[http://]*/\">/*URL[http://]*/|</a>") << QStringList{"x.html"}
            << QByteArray("<a href=\"x.html\">x.html") << QByteArray("</a>") << true << QStringList{"URL[http://]"};
        QTest::newRow("two fields in turn")
            << QByteArray("/*name*/=/*value[1]*/") << QStringList{"width", "50%"} << QByteArray("width=50%") << QByteArray()
            << false << QStringList{"name[]", "value[1]"};
        QTest::newRow("cancelled field gives nothing")
            << QByteArray("<img alt=\"/*alt*/\">") << QStringList{kCancel} << QByteArray("<img alt=\"\">") << QByteArray()
            << false << QStringList{"alt[]"};
        QTest::newRow("escaped slash opens no field")
            << QByteArray("\\/*c*\\/|") << QStringList() << QByteArray("/*c*/") << QByteArray() << true << QStringList();
        QTest::newRow("end before start opens no field")
            << QByteArray("a*/b/*c") << QStringList() << QByteArray("a*/b/*c") << QByteArray() << false << QStringList();
        QTest::newRow("answer inserted as it is")
            << QByteArray("[/*q*/]|") << QStringList{"/*x*/ a|b \\n"} << QByteArray("[/*x*/ a|b \xFFn]") << QByteArray()
            << true << QStringList{"q[]"};
        QTest::newRow("answer in a quoted attribute value is escaped")
            << QByteArray("<img alt=\"/*alt*/\">") << QStringList{"say \"hi\""}
            << QByteArray("<img alt=\"say &quot;hi&quot;\">") << QByteArray() << false << QStringList{"alt[]"};
        QTest::newRow("same answer in an attribute and in content")
            << QByteArray("<a title=\"/*t*/\">/*t*/|</a>") << QStringList{"a \"b\" <c>"}
            << QByteArray("<a title=\"a &quot;b&quot; <c>\">a \"b\" <c>") << QByteArray("</a>") << true
            << QStringList{"t[]"};
        QTest::newRow("single-quoted attribute value")
            << QByteArray("<a title = '/*t*/'>") << QStringList{"it's \"x\""}
            << QByteArray("<a title = 'it&#39;s &quot;x&quot;'>") << QByteArray() << false << QStringList{"t[]"};
        QTest::newRow("unquoted attribute value stays as given")
            << QByteArray("<td width=/*w*/>") << QStringList{"\"5\""} << QByteArray("<td width=\"5\">") << QByteArray()
            << false << QStringList{"w[]"};
        QTest::newRow("attribute value after the caret split")
            << QByteArray("<p class=\"x\">|<img alt=\"/*a*/\"></p>") << QStringList{"\""} << QByteArray("<p class=\"x\">")
            << QByteArray("<img alt=\"&quot;\"></p>") << true << QStringList{"a[]"};
        QTest::newRow("quotes of an earlier answer do not move the markup")
            << QByteArray("/*a*/<b title=\"/*b*/\">/*c*/") << QStringList{"x=\"<i ", "\"", "\""}
            << QByteArray("x=\"<i <b title=\"&quot;\">\"") << QByteArray() << false << QStringList{"a[]", "b[]", "c[]"};
        QTest::newRow("comment is no attribute")
            << QByteArray("<!-- title=\"/*c*/\" -->") << QStringList{"\""} << QByteArray("<!-- title=\"\"\" -->")
            << QByteArray() << false << QStringList{"c[]"};
        QTest::newRow("literal bar inside a field prompt")
            << QByteArray("/*a\\|b*/") << QStringList{"ok"} << QByteArray("ok") << QByteArray() << false
            << QStringList{"a|b[]"};
    }
    void expand()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, answers);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(bool, split);
        QFETCH(QStringList, asked);
        ScriptedSources sources;
        sources.answers = answers;
        ExpandedTemplate result = expandTemplate(text, sources);
        QCOMPARE(result.before, before);
        QCOMPARE(result.after, after);
        QCOMPARE(result.split, split);
        QCOMPARE(sources.asked, asked);
    }

    void providers()
    {
        ScriptedSources sources;
        // Cancelled dialogs contribute nothing.
        QCOMPARE(expandTemplate("[\\y][\\C][\\c][\\F][\\f][\\p]", sources).before, QByteArray("[][][][][][]"));
        // Chosen values are literal text: a "|" or "/*" in them neither splits nor prompts.
        sources.date = QStringLiteral("令和6年05月06日");
        sources.color = QStringLiteral("#FF0000");
        sources.picked = QStringLiteral("#00ff00");
        sources.path = QStringLiteral("/srv/a|b/*x*/c.png");
        ExpandedTemplate result = expandTemplate("\\y \\C \\c \\p", sources);
        QCOMPARE(result.before, QByteArray("令和6年05月06日 #FF0000 #00ff00 /srv/a|b/*x*/c.png"));
        QVERIFY(!result.split);
        QVERIFY(sources.asked.isEmpty());
        // Inside a quoted attribute value, a chosen path is written as an attribute value.
        sources.path = QStringLiteral("/srv/say \"hi\".png");
        QCOMPARE(expandTemplate("<img src=\"\\p\" alt='\\p'>\\p", sources).before,
                 QByteArray("<img src=\"/srv/say &quot;hi&quot;.png\" alt='/srv/say &quot;hi&quot;.png'>/srv/say \"hi\".png"));
    }

    void statusNote()
    {
        ScriptedSources sources;
        QCOMPARE(expandTemplate("<em>|</em>", sources).note(), QStringLiteral("Insert : <em> ... </em>"));
        QCOMPARE(expandTemplate("a\\\\b", sources).note(), QStringLiteral("Insert : a\\b"));
    }
};

QUILLON_TEST(TestTemplateLanguage)
#include "tst_template_language.moc"
