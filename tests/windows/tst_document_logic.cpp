// File types, document modes, panel texts, the click rule, wrap widths and window geometry.
#include "windows/document_mode.h"
#include "windows/file_type.h"
#include "windows/preview_files.h"
#include "windows/status_view.h"
#include "windows/tab_click_rule.h"
#include "windows/window_arrangement.h"
#include "windows/wrap_width.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestDocumentLogic : public QObject {
    Q_OBJECT
private:
    // The extension settings' defaults and one registered language.
    static FileTypeRules rules()
    {
        FileTypeRules r;
        r.txtHTMLExt = QStringLiteral("*.htm; *.html; *.shtml; *.wml; *.xhtml; *.xht; *.asp; *.js;");
        r.txtCSSExt = QStringLiteral("*.css;");
        r.txtTextExt = QStringLiteral("*.txt; *.log; *.ini;");
        r.txtPerlExt = QStringLiteral("*.pl; *.cgi; *.pm; *.pod;");
        r.txtPHPExt = QStringLiteral("*.php;");
        r.txtXMLExt = QStringLiteral("*.xml;");
        r.languages = {{QStringLiteral("Ruby"), QStringLiteral("*.rb; *.rbw;")},
                       {QStringLiteral("Shell"), QStringLiteral("*.sh; * .ini;")}};
        return r;
    }

private slots:
    void fileType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("type");

        QTest::newRow("a.js is html by default") << "/w/a.js" << false << "html";
        QTest::newRow("upper-case extension") << "/w/INDEX.HTM" << false << "html";
        QTest::newRow("htm does not match tm") << "/w/a.tm" << false << "other";
        QTest::newRow("style sheet") << "/w/s.css" << false << "css";
        QTest::newRow("cgi is perl") << "/w/x.cgi" << false << "perl";
        QTest::newRow("php") << "/w/x.php" << false << "php";
        QTest::newRow("xml") << "/w/x.xml" << false << "xml";
        QTest::newRow("log is text") << "/w/x.log" << false << "text";
        QTest::newRow("no extension is other") << "/w/Makefile" << false << "other";
        QTest::newRow("registered language by extension") << "/w/x.rb" << false << "Ruby";
        QTest::newRow("language list with spaces inside wins over the settings") << "/w/x.ini" << false << "Shell";
        QTest::newRow("cache name with a number") << "/w/page[12]" << false << "html";
        QTest::newRow("new HTML document") << "Nontitle1 >> [ HTML ]" << true << "html";
        QTest::newRow("new text document") << "Nontitle2 >> [ Text ]" << true << "text";
        QTest::newRow("new document of a language keeps its name") << "Nontitle3 >> [ Ruby ]" << true << "Ruby";
        QTest::newRow("a real file with >> in its name goes by its extension")
            << "/w/notes >> [ CSS ].txt" << false << "text";
    }
    void fileType()
    {
        QFETCH(QString, name);
        QFETCH(bool, isNew);
        QFETCH(QString, type);
        QCOMPARE(extype(name, isNew, rules()), type);
    }

    void derivedValues_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("extCode");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("image");
        QTest::addColumn<bool>("parser"); // coloured by a parser with both settings on

        QTest::newRow("html") << "html" << 2 << "HTML" << 2 << true;
        QTest::newRow("css") << "css" << 4 << "CSS" << 9 << true;
        QTest::newRow("perl") << "perl" << 5 << "Perl" << 6 << true;
        QTest::newRow("xml") << "xml" << 6 << "XML" << 7 << true;
        QTest::newRow("php") << "php" << 7 << "PHP" << 8 << true;
        QTest::newRow("text") << "text" << 1 << "Text" << 1 << false;
        QTest::newRow("other") << "other" << 0 << "Other" << 3 << false;
        QTest::newRow("second registered language") << "Shell" << 0 << "Shell" << 11 << false;
    }
    void derivedValues()
    {
        QFETCH(QString, type);
        QFETCH(int, extCode);
        QFETCH(QString, display);
        QFETCH(int, image);
        QFETCH(bool, parser);
        QCOMPARE(GetExtCode(type), extCode);
        QCOMPARE(ChangeViewExt(type), display);
        QCOMPARE(GetIconIndex(type, rules()), image);
        QCOMPARE(GetIconIndex(type, rules(), true), 5);
        QCOMPARE(colouringParser(type, true, true, true).has_value(), parser);
        QCOMPARE(hasParserKind(type), parser);
    }

    void colouringFollowsItsSetting()
    {
        QVERIFY(!colouringParser(QStringLiteral("html"), false, true, true));
        QCOMPARE(colouringParser(QStringLiteral("css"), false, true, true), std::optional(ParserKind::Css));
        QVERIFY(!colouringParser(QStringLiteral("css"), true, false, true));
        // XML documents have their own switch on the XML page.
        QCOMPARE(colouringParser(QStringLiteral("xml"), false, true, true), std::optional(ParserKind::Xml));
        QVERIFY(!colouringParser(QStringLiteral("xml"), true, true, false));
        QCOMPARE(colouringParser(QStringLiteral("perl"), true, true, false), std::optional(ParserKind::Perl));
        QVERIFY(IsRegisteredFileType(QStringLiteral("Perl")));
        QVERIFY(!IsRegisteredFileType(QStringLiteral("perl")));
        QVERIFY(!IsRegisteredFileType(QStringLiteral("HTML|CSS")));
        QCOMPARE(CutAsterisk(QStringLiteral("**/w/a.html")), QStringLiteral("/w/a.html"));
        QVERIFY(IsPreview(QStringLiteral("*/w/a.html")));
        QCOMPARE(NewDocumentName(4, QStringLiteral("CSS")), QStringLiteral("Nontitle4 >> [ CSS ]"));
    }

    void editorMode_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("htmlMenus");
        QTest::addColumn<bool>("htmlBar");
        QTest::addColumn<QString>("modeCaption");
        QTest::addColumn<bool>("previewButtons");

        QTest::newRow("text") << false << "text" << 1 << 1 << false << false << "" << false;
        QTest::newRow("other") << false << "other" << 1 << 1 << false << false << "" << false;
        QTest::newRow("registered language") << false << "Ruby" << 1 << 1 << false << false << "" << false;
        QTest::newRow("html") << false << "html" << 2 << 2 << true << true << "HTML編集" << true;
        QTest::newRow("preview of any type") << true << "css" << 3 << 3 << true << true << "" << false;
        QTest::newRow("css") << false << "css" << 4 << 2 << false << true << "CSS編集" << false;
        QTest::newRow("perl") << false << "perl" << 5 << 2 << true << true << "Perl編集" << false;
        QTest::newRow("xml") << false << "xml" << 6 << 2 << true << true << "XML編集" << true;
        QTest::newRow("php") << false << "php" << 7 << 2 << true << true << "PHP編集" << false;
    }
    void editorMode()
    {
        QFETCH(bool, preview);
        QFETCH(QString, type);
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(bool, htmlMenus);
        QFETCH(bool, htmlBar);
        QFETCH(QString, modeCaption);
        QFETCH(bool, previewButtons);

        const DocumentMode m = EditorModeOf(preview, type);
        QCOMPARE(int(m), mode);
        const ModeLook look = lookOf(m, {});
        QCOMPARE(look.level, level);
        QCOMPARE(look.htmlMenus, htmlMenus);
        QCOMPARE(look.htmlBar, htmlBar);
        QCOMPARE(look.htmlModeCaption, modeCaption);
        QCOMPARE(look.previewButtons, previewButtons);
        QCOMPARE(look.captionWithDocType, m == DocumentMode::Html);
    }

    void checkButtonFollowsTheCheckers()
    {
        QVERIFY(!lookOf(DocumentMode::Html, {}).checkVisible);
        const ModeLook html = lookOf(DocumentMode::Html, {true, false, false, false});
        QVERIFY(html.checkVisible && html.commandLineVisible);
        QCOMPARE(html.checkCaption, QStringLiteral("HTML文法検証"));
        QCOMPARE(lookOf(DocumentMode::Css, {false, true, false, false}).checkCaption, QStringLiteral("CSS構文検証"));
        QVERIFY(lookOf(DocumentMode::Perl, {false, false, true, false}).checkVisible);
        QVERIFY(!lookOf(DocumentMode::Php, {false, false, true, false}).checkVisible);
        QVERIFY(!lookOf(DocumentMode::Php, {true, true, true, true}).commandLineVisible);

        QVERIFY(!activationRecomputesMode(DocumentMode::Html, DocumentMode::Perl));
        QVERIFY(activationRecomputesMode(DocumentMode::Html, DocumentMode::Css));
        QVERIFY(activationRecomputesMode(DocumentMode::Text, DocumentMode::Text));
    }

    void panelTexts()
    {
        QCOMPARE(caretPanelText(0, 7), QStringLiteral("1行 : 7桁"));
        QCOMPARE(sizePanelText(120, 0, false), QStringLiteral("120 ﾊﾞｲﾄ"));
        QCOMPARE(sizePanelText(120, 8, true), QStringLiteral("8 / 120 文字"));
        QCOMPARE(previewSizePanelText(640, 480), QStringLiteral("640×480"));
        QCOMPARE(modifiedPanelText(true), QStringLiteral("変更あり"));

        // Panel 5's cycle: special input only in HTML documents.
        QCOMPARE(nextInputMode(InputMode::Half, true), InputMode::Full);
        QCOMPARE(nextInputMode(InputMode::Full, true), InputMode::Special);
        QCOMPARE(nextInputMode(InputMode::Full, false), InputMode::Half);
        QCOMPARE(nextInputMode(InputMode::Special, true), InputMode::Half);
        QCOMPARE(inputModeText(InputMode::Special), QStringLiteral("特殊"));
    }

    void clickRule_data()
    {
        QTest::addColumn<QList<qint64>>("clicks");
        QTest::addColumn<int>("closes");

        QTest::newRow("two clicks within 300 ms close") << QList<qint64>{1000, 1250} << 1;
        QTest::newRow("two clicks 300 ms apart do not") << QList<qint64>{1000, 1300} << 0;
        QTest::newRow("three quick clicks close one") << QList<qint64>{1000, 1100, 1200} << 1;
        QTest::newRow("four quick clicks close two") << QList<qint64>{1000, 1100, 1200, 1300} << 2;
        QTest::newRow("a slow click then a quick pair") << QList<qint64>{0, 1000, 1100} << 1;
    }
    void clickRule()
    {
        QFETCH(QList<qint64>, clicks);
        QFETCH(int, closes);
        TabClickRule rule;
        int closed = 0;
        for (qint64 t : clicks)
            closed += rule.click(t) ? 1 : 0;
        QCOMPARE(closed, closes);
    }

    void wrapWidth_data()
    {
        QTest::addColumn<int>("editorWidth");
        QTest::addColumn<int>("scrollBar");
        QTest::addColumn<int>("columns");

        // Left bar 40, columns of 8 pixels: (width - 40 - 4 - scroll bar) / 8.
        QTest::newRow("wide window") << 844 << 0 << 100;
        QTest::newRow("with a vertical scroll bar") << 844 << 16 << 98;
        QTest::newRow("narrower than the left bar is still one column") << 20 << 16 << 1;
        QTest::newRow("exactly one column") << 52 << 0 << 1;
    }
    void wrapWidth()
    {
        QFETCH(int, editorWidth);
        QFETCH(int, scrollBar);
        QFETCH(int, columns);
        QCOMPARE(windowEdgeWrapColumns(editorWidth, 40, 8, scrollBar), columns);
    }

    void scrollBars()
    {
        QCOMPARE(scrollBarsFor(WrapKind::WindowEdge, 100, 20, 0, 80), (ScrollBars{false, true}));
        QCOMPARE(scrollBarsFor(WrapKind::FixedWidth, 10, 20, 80, 60), (ScrollBars{true, false}));
        QCOMPARE(scrollBarsFor(WrapKind::FixedWidth, 10, 20, 80, 90), (ScrollBars{false, false}));
        QCOMPARE(scrollBarsFor(WrapKind::None, 10, 20, 0, 200), (ScrollBars{true, false}));
    }

    void customSizeAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("size"); // -1: the current size is kept

        QTest::newRow("a number") << "800" << 800;
        QTest::newRow("spaces around it") << " 640 " << 640;
        QTest::newRow("the screen's own size") << "1280" << 1280;
        QTest::newRow("larger than the screen") << "1281" << -1;
        QTest::newRow("not a number") << "wide" << -1;
        QTest::newRow("zero") << "0" << -1;
    }
    void customSizeAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, size);
        QCOMPARE(customSize(answer, 1280).value_or(-1), size);
    }

    void geometry()
    {
        QCOMPARE(centredOn(QSize(800, 600), QRect(0, 0, 1280, 900)), QRect(240, 150, 800, 600));
        const auto stacked = tileHorizontally(3, QRect(0, 0, 300, 100));
        QCOMPARE(stacked.size(), 3);
        QCOMPARE(stacked.at(0), QRect(0, 0, 300, 33));
        QCOMPARE(stacked.at(2).bottom(), 99);
        const auto sideBySide = tileVertically(2, QRect(0, 0, 301, 100));
        QCOMPARE(sideBySide.at(0).width() + sideBySide.at(1).width(), 301);
        QVERIFY(tileVertically(0, QRect(0, 0, 10, 10)).isEmpty());
        const auto icons = arrangeIcons(3, QSize(100, 20), QRect(0, 0, 250, 200));
        QCOMPARE(icons.at(0).topLeft(), QPoint(0, 180));
        QCOMPARE(icons.at(2).topLeft(), QPoint(0, 160)); // two fit in a row
    }

    void previewFileNames()
    {
        QCOMPARE(PreviewFileName(QStringLiteral("/w/site/a.html"), false, QStringLiteral("/opt/q/")),
                 QStringLiteral("/w/site/____.html"));
        QCOMPARE(PreviewFileName(QStringLiteral("Nontitle1 >> [ HTML ]"), true, QStringLiteral("/opt/q/")),
                 QStringLiteral("/opt/q/_temp_new_.html"));
    }
};

QUILLON_TEST(TestDocumentLogic)
#include "tst_document_logic.moc"
