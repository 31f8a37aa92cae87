// The insertion primitives and the boilerplate insertion on a real editor.
#include "assist/document_types.h"
#include "assist/dtd_settings.h"
#include "assist/insertion.h"
#include "assist/shortcut_insert.h"
#include "assist/type_selection.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "settings/settings.h"

#include <QtTest>

#include "caret_text.h"
#include "test_registry.h"

using namespace quillon;

namespace {

// Answers the insertion dialogs from fields the test sets beforehand, and records what was asked
// so that tests can check it.
class ScriptedInsertionPrompts : public InsertionPrompts {
public:
    // Answers are taken from the front, one for each askField call. Once the list is empty,
    // askField returns no value, the same as a cancelled field.
    QList<std::optional<QString>> fieldAnswers;
    // Each entry reads caption:prompt[value], so a test sees the caption, the prompt and the
    // default in one string.
    QStringList fieldsAsked;
    // The same file is given for every chooseFile call, while fileDialogs records which kind of
    // dialog was asked for.
    std::optional<QString> file;
    QList<FileDialog> fileDialogs;
    // An empty color or date makes the dialog count as cancelled.
    std::optional<Color> color;
    QString colorText;
    std::optional<QString> date;

    std::optional<QString> askField(const QString &caption, const QString &prompt, const QString &value) override
    {
        fieldsAsked << caption + ":" + prompt + "[" + value + "]";
        return fieldAnswers.isEmpty() ? std::nullopt : fieldAnswers.takeFirst();
    }
    std::optional<QString> chooseFile(FileDialog dialog) override
    {
        fileDialogs << dialog;
        return file;
    }
    std::optional<Color> chooseColor() override { return color; }
    QString pickColorText() override { return colorText; }
    std::optional<QString> askDate() override { return date; }
};

// One document with its grammar, settings and scripted answers.
struct Desk {
    // Members are built in declaration order. The inserter takes the grammar, dtd, prompter and
    // settings declared above it, so any new member it uses must go before it.
    ActiveGrammar grammar;
    DtdSettings dtd = DtdSettings::fromIni(IniFile{});
    Settings settings;
    ScriptedPrompter prompter;
    QStringList notes;
    Editor editor;
    ScriptedInsertionPrompts prompts;
    // Every note the inserter reports is appended to notes, which lets tests check the status
    // messages.
    TagInserter inserter{AssistEnvironment{&grammar, &dtd, &prompter, [this](const QString &n) { notes << n; }}, settings};
    // The boilerplate inserter works through inserter and answers its dialogs from prompts, so it
    // must follow both.
    BoilerplateInserter boilerplate{inserter, prompts};
    // The target is a saved HTML document. Its folder is what relative file paths in fileCodes are
    // measured from.
    InsertionTarget target{&editor, DocumentMode::Html, QStringLiteral("/site/docs/index.html"), false,
                           QStringLiteral("UTF-8")};

    explicit Desk(const char *type = "loose")
    {
        // The type name must be one that documentTypePosition knows, since its result is
        // dereferenced. A failed selection stops the run with qFatal.
        if (auto error = selectDocumentType(grammar, *documentTypePosition(type)))
            qFatal("%s", qPrintable(error->message));
    }
    // "‸" marks the caret; "«" and "»" mark a selection.
    void show(const QByteArray &marked)
    {
        QByteArray text = marked;
        // The selection form is checked first. « and » are multi-byte in UTF-8, so their full
        // sizes are removed. close is searched for after « is gone, so it already indexes the
        // stripped text: a«bc»d gives open 1, close 3 and length 2.
        qsizetype open = text.indexOf("«");
        if (open >= 0) {
            text.remove(open, QByteArray("«").size());
            qsizetype close = text.indexOf("»");
            text.remove(close, QByteArray("»").size());
            editor.setText(text);
            editor.setSelection(open, close - open);
            return;
        }
        // Without a selection, the caret form is parsed by caretText.
        auto t = testing::caretText(marked);
        editor.setText(QByteArray::fromStdString(t.text));
        editor.setCaretPosition(qsizetype(t.caret));
    }
    // The text with the caret marked, or the selection marked.
    QByteArray marked() const
    {
        QByteArray text = editor.text();
        if (editor.hasSelection()) {
            // » goes in before « so that inserting « cannot shift the end position.
            text.insert(editor.selectionStart() + editor.selectionLength(), "»");
            text.insert(editor.selectionStart(), "«");
        } else {
            text.insert(editor.caretPosition(), "‸");
        }
        return text;
    }
    // The texts of all the questions the prompter was asked, in order.
    QStringList questions() const
    {
        QStringList out;
        for (const auto &q : prompter.asked())
            out << q.text;
        return out;
    }
};

} // namespace

class TestInsertion : public QObject {
    Q_OBJECT
private slots:
    // In a template, | marks where the selection or caret goes, and backslash codes are expanded.
    // The expected text shows the caret as ‸ after the insertion.
    void templates_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QByteArray>("templ");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("selection wrapped") << QByteArray("<body><p>hello «world»</p>") << QByteArray("<b>|</b>")
                                           << QByteArray("<body><p>hello <b>world</b>‸</p>");
        QTest::newRow("caret between the tags") << QByteArray("<body><p>日本語‸</p>") << QByteArray("<em>|</em>")
                                                << QByteArray("<body><p>日本語<em>‸</em></p>");
        // A backslash before | makes the bar literal, and a doubled backslash gives one backslash.
        QTest::newRow("literal bar before the caret") << QByteArray("<body>‸") << QByteArray("a\\|b")
                                                      << QByteArray("<body>a|b‸");
        QTest::newRow("one backslash") << QByteArray("<body>‸") << QByteArray("C:\\\\temp") << QByteArray("<body>C:\\temp‸");
        // An escaped backslash keeps the d, i or % that follows from being read as a code.
        QTest::newRow("literal backslash-d stays") << QByteArray("<body>\r\n  ‸") << QByteArray("[\\\\d\\\\i\\\\%]")
                                                   << QByteArray("<body>\r\n  [\\d\\i\\%]‸");
        // \n breaks the line, \d repeats the current line's indent and \i adds one step. With the
        // line indented by one tab, the caret line gets two tabs and the closing line gets one.
        QTest::newRow("line indent and step")
            << QByteArray("<body>\r\n\t<ul>\r\n\t‸") << QByteArray("<li>\\n\\d\\i|\\n\\d</li>")
            << QByteArray("<body>\r\n\t<ul>\r\n\t<li>\r\n\t\t‸\r\n\t</li>");
        // \% puts the caret at that place instead of after the insertion, even when the selection
        // is wrapped.
        QTest::newRow("caret mark in a wrapping insertion")
            << QByteArray("<body>«text»") << QByteArray("<a href=\"\\%\">|</a>")
            << QByteArray("<body><a href=\"‸\">text</a>");
        // A \% inside the selected text is text, not a code.
        QTest::newRow("caret mark kept in the selected text")
            << QByteArray("<body>«a\\%b»") << QByteArray("<i>|</i>") << QByteArray("<body><i>a\\%b</i>‸");
        // A template with no | is inserted before the selection, and the caret lands after the
        // selected text.
        QTest::newRow("plain text") << QByteArray("<body><p>«x»") << QByteArray("&nbsp;") << QByteArray("<body><p>&nbsp;x‸");
    }
    void templates()
    {
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, templ);
        QFETCH(QByteArray, expected);
        Desk desk;
        desk.show(document);
        desk.boilerplate.ShortCutInsert(desk.target, templ);
        QCOMPARE(desk.marked(), expected);
        // None of these templates may prompt.
        QCOMPARE(desk.questions(), QStringList());
        // One undo step.
        desk.editor.undo();
        QCOMPARE(desk.editor.text(), document.replace("‸", "").replace("«", "").replace("»", ""));
    }

    // With keep selection set, the wrapped word stays selected instead of the caret moving past
    // the closing tag.
    void keptSelection()
    {
        Desk desk;
        desk.inserter.setKeepSelection(true);
        desk.show("<body><p>«word»</p>");
        desk.inserter.InsTag(desk.target, "<strong>", "</strong>");
        QCOMPARE(desk.marked(), QByteArray("<body><p><strong>«word»</strong></p>"));
    }

    void promptsAndRepeat()
    {
        Desk desk;
        desk.show("<body>\r\n‸");
        // One answer fills both identical fields: they are asked about once, and only one question
        // is recorded.
        desk.prompts.fieldAnswers = {QStringLiteral("top.html")};
        desk.boilerplate.ShortCutInsert(desk.target, "<a href=\"/*URL[http://]*/\" title=\"/*URL[http://]*/\">|</a>");
        QCOMPARE(desk.prompts.fieldsAsked, QStringList{"置き換えﾀﾞｲｱﾛｸﾞ:URL[http://]"});
        QCOMPARE(desk.marked(), QByteArray("<body>\r\n<a href=\"top.html\" title=\"top.html\">‸</a>"));
        // The note shows the expanded opening tag and the closing tag, with ' ... ' between them.
        QVERIFY(desk.notes.contains(QStringLiteral("Insert : <a href=\"top.html\" title=\"top.html\"> ... </a>")));
        // The repeat inserts the expanded texts without asking again.
        desk.inserter.actReTag(desk.target);
        // There is still only one question: the repeat reuses the expanded texts and nests a
        // second link at the caret, between the first link's tags.
        QCOMPARE(desk.prompts.fieldsAsked.size(), 1);
        QCOMPARE(desk.marked(),
                 QByteArray("<body>\r\n<a href=\"top.html\" title=\"top.html\"><a href=\"top.html\" title=\"top.html\">‸</a></a>"));
        // A plain text is repeated as a plain text.
        desk.inserter.InsLetter(desk.target, "&copy;");
        desk.inserter.actReTag(desk.target);
        // After InsLetter the last insertion is plain text, so the repeat adds a second copy of
        // it.
        QCOMPARE(desk.inserter.lastInsertion().kind, LastInsertion::Kind::Text);
        QVERIFY(desk.editor.text().contains("&copy;&copy;</a></a>"));
    }

    // \F inserts the chosen path as it is, while \f and \p insert it relative to the document
    // folder. With chkAddLink, a path in the document's own folder gets a leading ./. A
    // never-saved document gets the file name alone.
    void fileCodes_data()
    {
        QTest::addColumn<QByteArray>("templ");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("addLink");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("full path") << QByteArray("\\F") << "/site/img/a.png" << false << false << QByteArray("/site/img/a.png");
        QTest::newRow("relative up") << QByteArray("\\f") << "/site/img/a.png" << false << true << QByteArray("../img/a.png");
        QTest::newRow("relative with ./") << QByteArray("\\p") << "/site/docs/b.png" << false << true << QByteArray("./b.png");
        QTest::newRow("relative without ./") << QByteArray("\\f") << "/site/docs/sub/c.html" << false << false
                                             << QByteArray("sub/c.html");
        QTest::newRow("never saved: name alone") << QByteArray("\\f") << "/site/img/a.png" << true << true << QByteArray("a.png");
    }
    void fileCodes()
    {
        QFETCH(QByteArray, templ);
        QFETCH(QString, chosen);
        QFETCH(bool, isNew);
        QFETCH(bool, addLink);
        QFETCH(QByteArray, expected);
        Desk desk;
        desk.settings.chkAddLink = addLink;
        desk.target.isNew = isNew;
        desk.prompts.file = chosen;
        desk.show("<body>‸");
        desk.boilerplate.ShortCutInsert(desk.target, templ);
        QCOMPARE(desk.editor.text(), "<body>" + expected);
        // Only \p asks for the picture dialog; the other codes use the open dialog.
        QCOMPARE(desk.prompts.fileDialogs.first(), templ == "\\p" ? InsertionPrompts::FileDialog::Picture
                                                                  : InsertionPrompts::FileDialog::Open);
    }

    void colourAndDateCodes()
    {
        Desk desk;
        // In CSS mode with chkCSSColorRGB, \C writes the chosen colour as RGB(r,g,b).
        desk.target.mode = DocumentMode::Css;
        desk.settings.chkCSSColorRGB = true;
        desk.prompts.color = Color::fromRgb(255, 255, 255);
        desk.prompts.date = QStringLiteral("2024/05/06");
        desk.show("p { color: ‸");
        desk.boilerplate.ShortCutInsert(desk.target, "\\C; } \\/* \\y *\\/");
        QCOMPARE(desk.editor.text(), QByteArray("p { color: RGB(255,255,255); } /* 2024/05/06 */"));
        // Cancelled dialogs leave their place empty.
        desk.prompts.color.reset();
        desk.prompts.date.reset();
        desk.show("‸");
        desk.boilerplate.ShortCutInsert(desk.target, "[\\C][\\y]");
        QCOMPARE(desk.editor.text(), QByteArray("[][]"));
    }

    void insertDate()
    {
        Desk desk;
        // The clock is fixed so that the inserted text does not depend on when the test runs.
        desk.boilerplate.setClock([] { return QDateTime(QDate(2019, 5, 1), QTime(0, 0)); });
        desk.show("<body>‸");
        desk.boilerplate.actInsertDate(desk.target);
        // With no standard format set, a fixed message text is inserted in place of a date.
        QCOMPARE(desk.editor.text(), "<body>" + QByteArray("「日付の編集」で設定した標準のﾌｫｰﾏｯﾄを挿入します。"));
        // Quoted parts of the format are copied as they stand; the rest is filled in from the
        // fixed clock.
        desk.boilerplate.setStandardDateFormat(QStringLiteral("gg\"元年\"m\"月\"d\"日\""));
        desk.show("<body>‸");
        desk.boilerplate.actInsertDate(desk.target);
        QCOMPARE(desk.editor.text(), QByteArray("<body>令和元年5月1日"));
    }

    void tagInsideTag()
    {
        Desk desk;
        desk.show("<body><p class=‸>");
        // Pushed answers are used one per question. Cancel stops the insertion, and the text stays
        // as it was.
        desk.prompter.push(Answer::Cancel);
        desk.inserter.InsTag(desk.target, "<b>", "</b>");
        QCOMPARE(desk.editor.text(), QByteArray("<body><p class=>"));
        QCOMPARE(desk.questions(), QStringList{"タグ内にタグを挿入しようとしています。"});
        // The Cancel belongs to that insertion only: the next one, between tags, goes ahead.
        desk.show("<body><p>‸");
        desk.inserter.InsTag(desk.target, "<b>", "</b>");
        QCOMPARE(desk.marked(), QByteArray("<body><p><b>‸</b>"));
        // Between tags nothing is asked, so the question count stays at one.
        QCOMPARE(desk.questions().size(), 1);
        // Ignore inserts inside the tag; a comment is no tag to warn about.
        desk.show("<body><p class=‸>");
        desk.prompter.push(Answer::Ignore);
        desk.inserter.InsTag(desk.target, "<b>", "</b>");
        QCOMPARE(desk.editor.text(), QByteArray("<body><p class=<b></b>>"));
        // Inside a comment nothing is asked, and the count stays at two.
        desk.show("<body><!-- ‸ -->");
        desk.inserter.InsTag(desk.target, "<b>", "</b>");
        QCOMPARE(desk.questions().size(), 2);
    }

    void elementNotAllowed()
    {
        Desk desk("strict");
        // chkParentWarning turns on the check of whether an element may go inside its parent,
        // under the strict type chosen for this desk.
        desk.dtd.set("chkParentWarning", "1");
        desk.show("<body><p>‸");
        desk.prompter.push(Answer::Cancel);
        desk.inserter.InsTag(desk.target, "<li>", "</li>");
        QCOMPARE(desk.editor.text(), QByteArray("<body><p>"));
        // The detected parent is reported as a note alongside the question.
        QCOMPARE(desk.notes, QStringList{"親要素 : p を検出しました..."});
        QCOMPARE(desk.questions(),
                 QStringList{"定義エラー : 「HTML 4.01 Strict」では、要素「li」を親要素「p」の中に入れる事は定義されていません。続けますか？"});
        // Ignore goes ahead and inserts the element despite the rule.
        desk.prompter.push(Answer::Ignore);
        desk.inserter.InsTag(desk.target, "<li>", "</li>");
        QCOMPARE(desk.editor.text(), QByteArray("<body><p><li></li>"));
        // A caller that checked already skips the question, once.
        desk.show("<body><p>‸");
        // skipNextArrowCheck suppresses the question for the next insertion only: the count stays
        // at two, then rises to three.
        desk.inserter.skipNextArrowCheck();
        desk.inserter.InsTag(desk.target, "<li>", "</li>");
        QCOMPARE(desk.questions().size(), 2);
        desk.inserter.InsTag(desk.target, "<li>", "</li>");
        QCOMPARE(desk.questions().size(), 3);
    }

    void headingLevels()
    {
        Desk desk;
        // chkHnCheck turns on the heading level check. After an h1 the highest level allowed is 2,
        // so an h3 asks, and Cancel leaves the text without it.
        desk.dtd.set("chkHnCheck", "1");
        desk.show("<body><h1>表題</h1>\r\n‸");
        desk.prompter.push(Answer::Cancel);
        desk.inserter.InsTag(desk.target, "<h3>", "</h3>");
        QCOMPARE(desk.questions(),
                 QStringList{"現在のカーソル位置までの許可される見出し最高レベルは、「2」です。レベル「3」の見出しは飛んでいます。"});
        QVERIFY(!desk.editor.text().contains("<h3>"));
        // An h2 fits and is inserted without a question.
        desk.inserter.InsTag(desk.target, "<h2>", "</h2>");
        QVERIFY(desk.editor.text().endsWith("<h2></h2>"));
        QCOMPARE(desk.questions().size(), 1);
    }

    void overlappingSelection()
    {
        Desk desk;
        // With chkOverwrap set, a selection that holds only one tag of a pair asks before wrapping
        // and lists the element names.
        desk.settings.chkOverwrap = true;
        desk.show("<body>«<b>bold» text</b>");
        desk.prompter.push(Answer::Cancel);
        desk.inserter.InsTag(desk.target, "<i>", "</i>");
        QCOMPARE(desk.questions(), QStringList{"以下のタグがオーバラップしています。\r\rb\r\r続けますか？"});
        QCOMPARE(desk.editor.text(), QByteArray("<body><b>bold text</b>"));
        // Here both tags of b and of i lie inside the selection, even though the pairs cross, so
        // nothing is asked and the count stays at one.
        desk.show("<body>«<b>bold <i>both</b> italic</i>»");
        desk.inserter.InsTag(desk.target, "<p>", "</p>");
        QCOMPARE(desk.questions().size(), 1);
    }

    // Each row gives the document type, the two lower-case settings, a tag text and the text
    // expected back.
    void letterCase_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("elementLower");
        QTest::addColumn<bool>("attributeLower");
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArray>("expected");
        // Under the XHTML type the expected text is lower-case even with both flags off, and an
        // empty element ends in ' />'.
        QTest::newRow("XHTML empty element") << QByteArray("xhtml1strict") << false << false
                                             << QByteArray("<IMG SRC=\"a.png\" ALT=\"\">") << QByteArray("<img src=\"a.png\" alt=\"\" />");
        QTest::newRow("XHTML slash kept") << QByteArray("xhtml1strict") << false << false << QByteArray("<BR />")
                                          << QByteArray("<br />");
        // Under the loose type with both flags off, upper case is expected, unquoted values
        // included, while quoted values keep their case.
        QTest::newRow("upper case, tail upper-cased") << QByteArray("loose") << false << false
                                                      << QByteArray("<a href=\"x.html\" target=_top>")
                                                      << QByteArray("<A HREF=\"x.html\" TARGET=_TOP>");
        QTest::newRow("lower elements, upper attributes") << QByteArray("loose") << true << false
                                                          << QByteArray("<TD ALIGN=\"Center\">") << QByteArray("<td ALIGN=\"Center\">");
        QTest::newRow("tag without blanks") << QByteArray("loose") << true << true << QByteArray("</P>") << QByteArray("</p>");
        QTest::newRow("HTML keeps the empty element as is") << QByteArray("loose") << true << true << QByteArray("<HR>")
                                                            << QByteArray("<hr>");
    }
    void letterCase()
    {
        QFETCH(QByteArray, type);
        QFETCH(bool, elementLower);
        QFETCH(bool, attributeLower);
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, expected);
        Desk desk(type.constData());
        desk.settings.chkELMLC = elementLower;
        desk.settings.chkAttrLC = attributeLower;
        QCOMPARE(desk.inserter.LU(tag), expected);
    }

    void extraAttributesUsedOnce()
    {
        Desk desk;
        desk.settings.chkELMLC = true;
        desk.settings.chkAttrLC = true;
        desk.show("<body>‸");
        // Pending extra attributes join the next InsTag2 opening tag, take the attribute case
        // setting and are then cleared, so the second insertion has none.
        desk.inserter.setPendingExtraAttributes(" STYLE=\"text-align:center\"");
        desk.inserter.InsTag2(desk.target, "<P>", "</P>");
        QCOMPARE(desk.marked(), QByteArray("<body><p style=\"text-align:center\">‸</p>"));
        QVERIFY(desk.inserter.pendingExtraAttributes().isEmpty());
        desk.inserter.InsTag2(desk.target, "<P>", "</P>");
        QCOMPARE(desk.marked(), QByteArray("<body><p style=\"text-align:center\"><p>‸</p></p>"));
        // Upper-case documents get the texts as given.
        desk.settings.chkELMLC = false;
        desk.show("<body>‸");
        desk.inserter.InsTag2(desk.target, "<P>", "</P>");
        QCOMPARE(desk.editor.text(), QByteArray("<body><P></P>"));
    }

    void noDocument()
    {
        Desk desk;
        // A default InsertionTarget has no editor. Both calls return without inserting, recording
        // a last insertion or writing a note.
        InsertionTarget none;
        desk.boilerplate.ShortCutInsert(none, "<b>|</b>");
        desk.inserter.InsLetter(none, "x");
        QCOMPARE(desk.inserter.lastInsertion().kind, LastInsertion::Kind::None);
        QVERIFY(desk.notes.isEmpty());
    }
};

QUILLON_TEST(TestInsertion)
#include "tst_insertion.moc"
