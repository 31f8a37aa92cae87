// The editor pages: appearance, behaviour, colours, templates and options.
#include "settings_dialog/setting_page.h"

#include "platform/prompter.h"
#include "settings_dialog/colour_swatch.h"
#include "settings_dialog/sample_editor.h"
#include "settings_dialog/setting_controls.h"
#include "settings_dialog/setting_page_util.h"
#include "settings/user_languages.h"

#include "ui_setting_page_0_0.h"
#include "ui_setting_page_0_1.h"
#include "ui_setting_page_0_2.h"
#include "ui_setting_page_0_3.h"
#include "ui_setting_page_0_4.h"

#include <QComboBox>
#include <QTimer>

namespace quillon {

namespace {

constexpr QByteArrayView SampleText = "<html>\r\n<body>\r\n\tTab\xE3\x80\x80" "full-width space\r\n"
                                      "http://example.com/ \"quoted\" 123\r\n</body>\r\n</html>";

// Pages 0-0 and 0-2 preview the editor properties of all three editor pages, 55 ms after the last
// change so that spinning a margin does not redraw at every step.
class EditorPreviewPage : public SettingPage {
public:
    explicit EditorPreviewPage(SettingContext &context) : m_context(context)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(55);
        connect(&m_timer, &QTimer::timeout, this, &EditorPreviewPage::refresh);
    }
    void pageShown() override
    {
        // Edits on the other editor pages show here too.
        refresh();
    }
    void finishSetup(SettingContext &) override
    {
        onAnyEdit(this, this, [this] { m_timer.start(); });
        refresh();
    }
    void refresh()
    {
        const SettingValues v = readValues(*window(), m_context.loaded);
        m_sample->showProps(editorPropsFromDialog(v, m_context.textProp), v.checked("chkTabMark"),
                            v.color("btnTabMark"), v.checked("chkZenSpaceMark"), v.color("btnSpaceMark"));
    }

protected:
    void attachSample(QWidget *box) { m_sample = new SampleEditor(box, SampleText); }

    SettingContext &m_context;
    SampleEditor *m_sample = nullptr;
    QTimer m_timer;
};

class EditorLookPage : public EditorPreviewPage {
public:
    explicit EditorLookPage(SettingContext &c) : EditorPreviewPage(c)
    {
        m_ui.setupUi(this);
        attachSample(m_ui.pnlSample00);
    }

private:
    Ui::SettingPage0_0 m_ui;
};

class EditorBehaviourPage : public SettingPage {
public:
    explicit EditorBehaviourPage(SettingContext &)
    {
        m_ui.setupUi(this);
        enableWhile(m_ui.chkFollowStr, {m_ui.txtFollowStr});
        enableWhile(m_ui.chkLeadStr, {m_ui.txtLeadStr});
        enableWhile(m_ui.chkPuncStr, {m_ui.txtPuncStr});
    }

private:
    Ui::SettingPage0_1 m_ui;
};

class EditorColourPage : public EditorPreviewPage {
public:
    explicit EditorColourPage(SettingContext &c) : EditorPreviewPage(c)
    {
        m_ui.setupUi(this);
        attachSample(m_ui.pnlSample02);
        for (QPushButton *b : {m_ui.btnURLCheck, m_ui.btnMailCheck}) {
            connect(b, &QPushButton::clicked, this, [this, b] {
                b->setText(b->text() == QLatin1String("ON") ? QStringLiteral("OFF") : QStringLiteral("ON"));
                m_timer.start();
            });
        }
        connect(m_ui.btnUnifyColor, &QPushButton::clicked, this, [this] {
            const std::optional<Color> c = ColourSwatch::chooseColor(m_ui.Shape3->color(), this);
            if (!c)
                return;
            for (ColourSwatch *s : {m_ui.Shape3, m_ui.Shape5, m_ui.Shape7, m_ui.Shape9, m_ui.Shape11, m_ui.Shape13})
                s->setColor(*c);
            m_ui.Shape1->setColor(m_ui.Shape15->color());
            m_timer.start();
        });
        connect(m_ui.btnUnifyBkColor, &QPushButton::clicked, this, [this] {
            const std::optional<Color> c = ColourSwatch::chooseColor(m_ui.Shape15->color(), this);
            if (!c)
                return;
            for (ColourSwatch *s : {m_ui.Shape15, m_ui.Shape4, m_ui.Shape6, m_ui.Shape8, m_ui.Shape10, m_ui.Shape12,
                                    m_ui.Shape14})
                s->setColor(*c);
            m_timer.start();
        });
    }
    void finishSetup(SettingContext &c) override
    {
        EditorPreviewPage::finishSetup(c);
        m_ui.pnlSample02->setVisible(!sampleEditorHidden(c.dataFolder));
    }

private:
    Ui::SettingPage0_2 m_ui;
};

class TemplatePage : public SettingPage {
public:
    explicit TemplatePage(SettingContext &) { m_ui.setupUi(this); }
    void finishSetup(SettingContext &c) override
    {
        for (const UserLanguage &l : listUserLanguages(c.dataFolder))
            m_ui.cmbNewFileType->addItem(l.name);
        // A language deleted since it was chosen falls back to HTML.
        const int index = m_ui.cmbNewFileType->findText(c.loaded.text("cmbNewFileType"));
        m_ui.cmbNewFileType->setCurrentIndex(index >= 0 ? index : m_ui.cmbNewFileType->findText(QStringLiteral("HTML")));
        m_unset = c.loaded.stored("memDefHTML") == QByteArray(1, '\xFE');
        if (m_unset) {
            m_ui.memDefHTML->setPlainText(c.applier.defaultHtmlDocument());
            m_generated = m_ui.memDefHTML->toPlainText();
        }
    }
    bool prepareCommit() override
    {
        // The generated document stays generated (and follows later changes of the generator)
        // unless the user edited it.
        if (m_unset && m_ui.memDefHTML->toPlainText() == m_generated)
            m_ui.memDefHTML->clear();
        return true;
    }

private:
    Ui::SettingPage0_3 m_ui;
    QString m_generated;
    bool m_unset = false;
};

class OptionsPage : public SettingPage {
public:
    explicit OptionsPage(SettingContext &)
    {
        m_ui.setupUi(this);
        enableWhile(m_ui.chkRestore, {m_ui.chkMemoryCursorPos});
        connect(m_ui.chkRestore, &QCheckBox::toggled, this, [this](bool on) {
            if (!on)
                m_ui.chkMemoryCursorPos->setChecked(false);
        });
    }

private:
    Ui::SettingPage0_4 m_ui;
};

class MenuFontNote : public QObject {
public:
    // Unchecking full-width menus takes effect only after a restart; the user is told so.
    static void attach(QCheckBox *box)
    {
        QObject::connect(box, &QCheckBox::clicked, box, [](bool on) {
            if (!on)
                Prompter::current().inform(QStringLiteral("全角を解除した場合には、再度ソフトウェアを起動した時に元の状態に戻ります（プログラムの都合上）。"));
        });
    }
};

} // namespace

std::unique_ptr<SettingPage> createEditorPage(const QString &key, SettingContext &c)
{
    if (key == QLatin1String("0-0"))
        return std::make_unique<EditorLookPage>(c);
    if (key == QLatin1String("0-1")) {
        auto page = std::make_unique<EditorBehaviourPage>(c);
        MenuFontNote::attach(page->findChild<QCheckBox *>(QStringLiteral("chkMenuFont_Zenkaku")));
        return page;
    }
    if (key == QLatin1String("0-2"))
        return std::make_unique<EditorColourPage>(c);
    if (key == QLatin1String("0-3"))
        return std::make_unique<TemplatePage>(c);
    if (key == QLatin1String("0-4"))
        return std::make_unique<OptionsPage>(c);
    return nullptr;
}

} // namespace quillon
