// The HTML pages: standard settings, colours, checkers with the XML colours, options.
#include "settings_dialog/setting_page.h"

#include "settings_dialog/parser_colour_binding.h"
#include "settings_dialog/sample_editor.h"
#include "settings_dialog/setting_controls.h"
#include "settings_dialog/setting_page_util.h"

#include "ui_setting_page_1_0.h"
#include "ui_setting_page_1_1.h"
#include "ui_setting_page_1_2.h"
#include "ui_setting_page_1_3.h"

#include <QTimer>

namespace quillon {

namespace {

constexpr QByteArrayView HtmlSample = "<!DOCTYPE html>\r\n<!-- comment -->\r\n<p class=\"note\">Text &amp; "
                                      "\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88</p>\r\n<img src=\"a.png\">\r\n";
constexpr QByteArrayView CssSample = "@import url(a.css);\r\n/* comment */\r\np.note, #id:hover { color: red !important; }\r\n";
constexpr QByteArrayView XmlSample = "<?xml version=\"1.0\"?>\r\n<!-- comment -->\r\n<root a=\"1\">&amp;<![CDATA[x]]></root>\r\n";

class StandardPage : public SettingPage {
public:
    explicit StandardPage(SettingContext &) { m_ui.setupUi(this); }

private:
    Ui::SettingPage1_0 m_ui;
};

// The HTML classes are controls of setting.ini and reach the HTML parser only on OK; the CSS
// classes change the CSS parser at once. The sample shows whichever group was edited last.
class HtmlColourPage : public SettingPage {
public:
    explicit HtmlColourPage(SettingContext &c) : m_context(c)
    {
        m_ui.setupUi(this);
        m_css = new ParserColourBinding(*this, QStringLiteral("CSS"), c.parser(ParserKind::Css), m_ui.memCSSReserve,
                                        nullptr);
        m_sample = new SampleEditor(m_ui.pnlSample11, HtmlSample);
        m_timer.setSingleShot(true);
        m_timer.setInterval(55);
        connect(&m_timer, &QTimer::timeout, this, &HtmlColourPage::refresh);
    }
    void finishSetup(SettingContext &) override
    {
        m_css->show();
        onAnyEdit(m_ui.grpHTMLColor, this, [this] { showHtml(); });
        connect(m_ui.memHTMLReserve, &QPlainTextEdit::textChanged, this, [this] { showHtml(); });
        connect(m_css, &ParserColourBinding::changed, this, [this] {
            m_showCss = true;
            m_timer.start();
        });
        refresh();
    }

private:
    void showHtml()
    {
        m_showCss = false;
        m_timer.start();
    }
    void refresh()
    {
        const SettingValues v = readValues(*window(), m_context.loaded);
        const EditorProps props = editorPropsFromDialog(v, m_context.textProp);
        if (m_showCss) {
            m_sample->setText(CssSample);
            m_sample->showParser(ParserKind::Css, m_context.parser(ParserKind::Css), props);
        } else {
            m_sample->setText(HtmlSample);
            m_sample->showParser(ParserKind::Html, htmlParserFromSettings(v), props);
        }
    }

    Ui::SettingPage1_1 m_ui;
    SettingContext &m_context;
    ParserColourBinding *m_css;
    SampleEditor *m_sample;
    QTimer m_timer;
    bool m_showCss = false;
};

class CheckerPage : public SettingPage {
public:
    explicit CheckerPage(SettingContext &c) : m_context(c)
    {
        m_ui.setupUi(this);
        m_xml = new ParserColourBinding(*this, QStringLiteral("XML"), c.parser(ParserKind::Xml), m_ui.memXMLReserve,
                                        nullptr);
        m_sample = new SampleEditor(m_ui.pnlSample12, XmlSample);
        connect(m_xml, &ParserColourBinding::changed, this, &CheckerPage::refresh);
        browseInto(m_ui.btnHTMLlint, m_ui.txtHTMLlint, {});
        browseInto(m_ui.btnCSSValidator, m_ui.txtCSSValidator, QStringLiteral("validator.zip (*.zip)"));
    }
    void finishSetup(SettingContext &) override
    {
        m_xml->show();
        // The Perl path is edited on the CGI page; this box only mirrors it.
        if (auto *perl = window()->findChild<QLineEdit *>(QStringLiteral("txtActivePerl"))) {
            m_ui.txtActivePerl_sub->setText(perl->text());
            connect(perl, &QLineEdit::textChanged, m_ui.txtActivePerl_sub, &QLineEdit::setText);
        }
        refresh();
    }

private:
    void refresh()
    {
        const EditorProps props = editorPropsFromDialog(readValues(*window(), m_context.loaded), m_context.textProp);
        m_sample->showParser(ParserKind::Xml, m_context.parser(ParserKind::Xml), props);
    }

    Ui::SettingPage1_2 m_ui;
    SettingContext &m_context;
    ParserColourBinding *m_xml;
    SampleEditor *m_sample;
};

class HtmlOptionsPage : public SettingPage {
public:
    explicit HtmlOptionsPage(SettingContext &)
    {
        m_ui.setupUi(this);
        enableWhile(m_ui.chkCSSColorRGB, {m_ui.chkRGBColorPercent});
    }

private:
    Ui::SettingPage1_3 m_ui;
};

} // namespace

std::unique_ptr<SettingPage> createHtmlPage(const QString &key, SettingContext &c)
{
    if (key == QLatin1String("1-0"))
        return std::make_unique<StandardPage>(c);
    if (key == QLatin1String("1-1"))
        return std::make_unique<HtmlColourPage>(c);
    if (key == QLatin1String("1-2"))
        return std::make_unique<CheckerPage>(c);
    if (key == QLatin1String("1-3"))
        return std::make_unique<HtmlOptionsPage>(c);
    return nullptr;
}

} // namespace quillon
