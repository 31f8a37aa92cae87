// The element, list and character-reference actions through the real insertion primitives on a
// real editor, under HTML 4.01 and XHTML 1.0 case settings.
#include "assist/document_types.h"
#include "assist/dtd_settings.h"
#include "assist/element_actions.h"
#include "assist/insertion.h"
#include "assist/shortcut_insert.h"
#include "assist/tag_commands.h"
#include "assist/type_selection.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "settings/settings.h"

#include <QtTest>

#include "tag_marks.h"
#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

// Every insertion question gets no answer: std::nullopt, or empty text for the colour pick. No
// dialog opens while these tests run.
class NoPrompts : public InsertionPrompts {
public:
    std::optional<QString> askField(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> chooseFile(FileDialog) override { return std::nullopt; }
    std::optional<Color> chooseColor() override { return std::nullopt; }
    QString pickColorText() override { return {}; }
    std::optional<QString> askDate() override { return std::nullopt; }
};

// One editor page with its own grammar, settings, prompter and inserters. The declaration order
// matters: the initializers of inserter, boilerplate and target take addresses or references of
// members declared above them, so those members must already exist.
struct Page {
    ActiveGrammar grammar;
    // The dtd.ini settings start from an empty IniFile, which gives their defaults.
    DtdSettings dtd = DtdSettings::fromIni(IniFile{});
    Settings settings;
    ScriptedPrompter prompter;
    Editor editor;
    NoPrompts prompts;
    TagInserter inserter{AssistEnvironment{&grammar, &dtd, &prompter, {}}, settings};
    BoilerplateInserter boilerplate{inserter, prompts};
    // The insertion target is this page's editor in HTML mode, with a fixed file path and UTF-8.
    InsertionTarget target{&editor, DocumentMode::Html, QStringLiteral("/site/index.html"), false, QStringLiteral("UTF-8")};

    explicit Page(const QByteArray &type)
    {
        // The type key must be a known one, because the looked-up position is dereferenced
        // directly. A load error aborts the run with its message.
        if (auto error = selectDocumentType(grammar, *documentTypePosition(type.constData())))
            qFatal("%s", qPrintable(error->message));
    }
    void show(const Marked &m)
    {
        editor.setText(m.text);
        editor.setSelection(m.selection.start, m.selection.length);
    }
    // What the shell does with a command's answer.
    void apply(const TagCommandResult &result)
    {
        if (const auto *pair = std::get_if<InsertPair>(&result)) {
            if (pair->selectFirst)
                editor.setSelection(pair->selectFirst->start, pair->selectFirst->length);
            switch (pair->via) {
            case InsertPair::Via::Tag: inserter.InsTag(target, pair->before, pair->after); break;
            case InsertPair::Via::Tag2: inserter.InsTag2(target, pair->before, pair->after); break;
            case InsertPair::Via::ShortCut: boilerplate.ShortCutInsert(target, pair->before); break;
            case InsertPair::Via::Letter: inserter.InsLetter(target, pair->before); break;
            }
        } else if (const auto *edit = std::get_if<TextEdit>(&result)) {
            editor.replaceRange(edit->start, edit->length, edit->text);
            editor.setSelection(edit->select.start, edit->select.length);
        }
    }
    // Renders the editor's text and selection in the same marker notation as the inputs, so the
    // result compares directly with expected.
    QByteArray shown() const { return withMarks(editor.text(), {editor.selectionStart(), editor.selectionLength()}); }
};

} // namespace

class TestElementActions : public QObject {
    Q_OBJECT
private slots:
    void elementAction_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("lowerCase");      // chkELMLC
        // Pairs like 'chkb=1' switch on a replacement template, and 'txtIndent=2' sets the indent
        // to two spaces.
        QTest::addColumn<QByteArray>("dtdValues"); // "section=value;..." of dtd.ini
        // Elements listed as '|name|' are inserted in block form: line breaks are CR LF and the
        // content is indented by a tab, or by spaces when txtIndent is set.
        QTest::addColumn<QByteArray>("indentList");
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("b in HTML 4.01, lower case") << QByteArray("loose") << true << QByteArray() << QByteArray()
                                                    << QByteArray("actB") << QByteArray("<body>‸</body>")
                                                    << QByteArray("<body><b>‸</b></body>");
        // When a selection is present, it is wrapped and the caret ends up after the end tag.
        QTest::newRow("b in HTML 4.01, upper case") << QByteArray("loose") << false << QByteArray() << QByteArray()
                                                    << QByteArray("actB") << QByteArray("<body>«x»</body>")
                                                    << QByteArray("<body><B>x</B>‸</body>");
        QTest::newRow("b replaced by its template") << QByteArray("loose") << true << QByteArray("chkb=1")
                                                    << QByteArray() << QByteArray("actB") << QByteArray("<body>‸</body>")
                                                    << QByteArray("<body><span style=\"font-weight: bold;\">‸</span></body>");
        QTest::newRow("p align center with chkAlign") << QByteArray("loose") << true << QByteArray("chkAlign=1")
                                                      << QByteArray() << QByteArray("actp_align_center")
                                                      << QByteArray("<body>‸</body>")
                                                      << QByteArray("<body><p style=\"text-align: center;\">‸</p></body>");
        QTest::newRow("div align right, upper case") << QByteArray("loose") << false << QByteArray() << QByteArray()
                                                     << QByteArray("actdiv_align_right") << QByteArray("<body>‸</body>")
                                                     << QByteArray("<body><DIV ALIGN=\"right\">‸</DIV></body>");
        QTest::newRow("br in XHTML 1.0") << QByteArray("xhtml1transitional") << false << QByteArray() << QByteArray()
                                         << QByteArray("actBR") << QByteArray("<body><p>‸</p></body>")
                                         << QByteArray("<body><p><br />‸</p></body>");
        QTest::newRow("br in HTML 4.01, upper case") << QByteArray("loose") << false << QByteArray() << QByteArray()
                                                     << QByteArray("actBR") << QByteArray("<body>‸</body>")
                                                     << QByteArray("<body><BR>‸</body>");
        QTest::newRow("h3 in XHTML 1.0") << QByteArray("xhtml1transitional") << false << QByteArray() << QByteArray()
                                         << QByteArray("actH3") << QByteArray("<body>‸</body>")
                                         << QByteArray("<body><h3>‸</h3></body>");
        QTest::newRow("indent list: block form") << QByteArray("loose") << true << QByteArray() << QByteArray("|p|")
                                                 << QByteArray("actP") << QByteArray("<body>‸</body>")
                                                 << QByteArray("<body><p>\r\n\t‸\r\n</p></body>");
        // For selected lines, the tags take the first line's leading blanks and each content line
        // gets a tab in front of its own blanks. The whole result stays selected.
        QTest::newRow("indent list: selected lines") << QByteArray("loose") << true << QByteArray() << QByteArray("|p|")
                                                     << QByteArray("actP") << QByteArray("<body>\r\n  «one\r\n  two»\r\n</body>")
                                                     << QByteArray("<body>\r\n«  <p>\r\n\t  one\r\n\t  two\r\n  </p>»\r\n</body>");
        // When the selection ends with a line break, that break goes after the end tag, and the
        // indent is two spaces because of txtIndent=2.
        QTest::newRow("indent list: selection ending with a line break")
            << QByteArray("loose") << false << QByteArray("txtIndent=2") << QByteArray("|div|") << QByteArray("actDIV")
            << QByteArray("«one\r\n»two") << QByteArray("«<DIV>\r\n  one\r\n</DIV>\r\n»two");
        // An empty element in the indent list gets only a line break after it.
        QTest::newRow("indent list: empty element") << QByteArray("loose") << true << QByteArray() << QByteArray("|br|")
                                                    << QByteArray("actBR") << QByteArray("<body>‸</body>")
                                                    << QByteArray("<body><br>\r\n‸</body>");
        // Directly after an end li, the action adds another list item instead of starting a new
        // list.
        QTest::newRow("ul after /li, upper case") << QByteArray("loose") << false << QByteArray() << QByteArray()
                                                  << QByteArray("actUL") << QByteArray("<ul><li>a</li>‸</ul>")
                                                  << QByteArray("<ul><li>a</li><LI>‸</LI></ul>");
        QTest::newRow("ul, fresh") << QByteArray("loose") << true << QByteArray() << QByteArray() << QByteArray("actUL")
                                   << QByteArray("<body>‸</body>")
                                   << QByteArray("<body><ul>\r\n\t<li>‸</li>\r\n</ul></body>");
        // The blanks around the selection stay outside the new item.
        QTest::newRow("ol, selection trimmed") << QByteArray("loose") << true << QByteArray() << QByteArray()
                                               << QByteArray("actOL") << QByteArray("<ol>« item »</ol>")
                                               << QByteArray("<ol> <li>item</li>‸ </ol>");
        QTest::newRow("dl after /dt") << QByteArray("loose") << true << QByteArray() << QByteArray()
                                      << QByteArray("actDL") << QByteArray("<dl><dt>a</dt>‸</dl>")
                                      << QByteArray("<dl><dt>a</dt><dd>‸</dd></dl>");
        // After an end dd, the action starts a new dt and adds an empty dd on the next line.
        QTest::newRow("dl after /dd") << QByteArray("loose") << true << QByteArray() << QByteArray()
                                      << QByteArray("actDL") << QByteArray("<dl><dd>b</dd>‸</dl>")
                                      << QByteArray("<dl><dd>b</dd><dt>‸</dt>\r\n<dd></dd></dl>");
        QTest::newRow("indented paragraph") << QByteArray("loose") << true << QByteArray() << QByteArray()
                                            << QByteArray("actIndentParagraph") << QByteArray("<body>‸</body>")
                                            << QByteArray("<body><p style=\"text-indent: 1em;\">‸</p></body>");
    }
    void elementAction()
    {
        QFETCH(QByteArray, type);
        QFETCH(bool, lowerCase);
        QFETCH(QByteArray, dtdValues);
        QFETCH(QByteArray, indentList);
        QFETCH(QByteArray, action);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        Page page(type);
        // This sets chkELMLC on the page so the inserter's own case handling agrees with the
        // lowerCase passed to the action below.
        page.settings.chkELMLC = lowerCase;
        // Each 'key=value' piece sets one dtd.ini value, and set must accept it, so a misspelt key
        // fails the row. Empty pieces are skipped, so an empty column changes nothing.
        for (const QByteArray &pair : dtdValues.split(';'))
            if (!pair.isEmpty())
                QVERIFY(page.dtd.set(pair.split('=')[0].constData(), QString::fromUtf8(pair.split('=')[1])));
        const Marked m = parseMarks(input);
        page.show(m);
        const EditView view = viewOf(m);
        // List and indented-paragraph actions go through listAction, which sees only the action
        // and the view. Every other action goes through elementAction with the grammar, the
        // settings, the indent list and the case. The name is qualified because this slot is also
        // called elementAction.
        const TagCommandResult result =
            action.startsWith("actUL") || action.startsWith("actOL") || action.startsWith("actDL")
                    || action == "actIndentParagraph"
                ? listAction(action, view)
                : quillon::elementAction(action, view, ElementActionContext{page.grammar, page.dtd, indentList, lowerCase, {}});
        page.apply(result);
        QCOMPARE(page.shown(), expected);
    }

    // The address text keeps its case and its backslashes, whatever the tag case.
    void addressKeepsItsText()
    {
        Page page("xhtml1transitional");
        const Marked m = parseMarks("<body>‸</body>");
        page.show(m);
        // The last field is the address text. Its escaped backslashes stay literal, its real
        // newline becomes CR LF, and its upper-case letters survive even though XHTML tags are
        // written in lower case.
        ElementActionContext context{page.grammar, page.dtd, {}, false, QStringLiteral("C:\\Web\\n Quillon\nSecond LINE")};
        page.apply(quillon::elementAction("actADDRESS", viewOf(m), context));
        QCOMPARE(page.shown(),
                 QByteArray("<body><address>\r\n\tC:\\Web\\n Quillon\r\nSecond LINE‸\r\n</address></body>"));
    }

    void fortyTwoElementActions()
    {
        // The number of element actions is pinned at 42, so adding or removing one must update
        // this test.
        QCOMPARE(elementActionNames().size(), 42u);
    }

    void characterReferences()
    {
        // Each character-reference action maps to the text of a named entity.
        QCOMPARE(characterReference("actcopyright"), QByteArray("&copy;"));
        QCOMPARE(characterReference("actnbsp"), QByteArray("&nbsp;"));
        QCOMPARE(characterReference("actquot"), QByteArray("&quot;"));
        QVERIFY(isCharacterReferenceAction("actdiams"));
        QVERIFY(!isCharacterReferenceAction("actB"));
    }

    void rubyAndTitles()
    {
        // One pass: what was put in is not read again.
        QCOMPARE(rubyText("<ruby%s><rb>%k</rb><rt>%h</rt></ruby>", "%h漢字", "かんじ%k", " class=\"r\""),
                 QByteArray("<ruby class=\"r\"><rb>%h漢字</rb><rt>かんじ%k</rt></ruby>"));
        // Here %k takes the first text, %h the second and %s the attribute text. In '%k(%h)%%s',
        // the first '%' stays literal and '%s' becomes the empty attribute, which gives 'a(b)%'.
        QCOMPARE(rubyText("%k(%h)%%s", "a", "b", ""), QByteArray("a(b)%"));
        Page page("loose");
        const QByteArray start = titledStartTag("abbr", "Say \"hi\"");
        // The double quotes in the title are written as &quot;.
        QCOMPARE(start, QByteArray("<abbr title=\"Say &quot;hi&quot;\">"));
        // LU upper-cases the element and attribute names but leaves the attribute value's text
        // untouched.
        QCOMPARE(page.inserter.LU(start), QByteArray("<ABBR TITLE=\"Say &quot;hi&quot;\">"));
    }
};

QUILLON_TEST(TestElementActions)
#include "tst_element_actions.moc"
