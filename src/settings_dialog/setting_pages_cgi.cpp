// The CGI pages: Perl and PHP colours, their completion with the regular-expression list, and
// the common paths and local preview.
#include "settings_dialog/setting_page.h"

#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "settings_dialog/parser_colour_binding.h"
#include "settings_dialog/sample_editor.h"
#include "settings_dialog/setting_controls.h"
#include "settings_dialog/setting_page_util.h"

#include "ui_setting_page_2_0_0.h"
#include "ui_setting_page_2_0_1.h"
#include "ui_setting_page_2_1_0.h"
#include "ui_setting_page_2_1_1.h"
#include "ui_setting_page_2_2.h"

#include <QDialogButtonBox>
#include <QFormLayout>

namespace quillon {

namespace {

constexpr QByteArrayView PerlSample = "#!/usr/bin/perl\r\n# comment\r\nmy @list = (1, 2);\r\n"
                                      "my %hash; $s = \"text\" . 'single' if $s =~ m/pat/;\r\nprint <<EOT;\r\n<b>here</b>\r\nEOT\r\n";
constexpr QByteArrayView PhpSample = "<p>html</p>\r\n<?php\r\n// comment\r\n$s = \"text\" . 'single' . 12;\r\n"
                                     "echo <<<EOT\r\n<b>here</b>\r\nEOT;\r\n?>\r\n";

class ScriptColourPage : public SettingPage {
public:
    ScriptColourPage(SettingContext &c, ParserKind kind) : m_context(c), m_kind(kind) {}
    void finishSetup(SettingContext &) override
    {
        m_binding->show();
        refresh();
    }

protected:
    // After the form is set up.
    void bind(const QString &prefix, QPlainTextEdit *reserve, QAbstractButton *here, QWidget *sampleBox,
              QByteArrayView sample)
    {
        m_binding = new ParserColourBinding(*this, prefix, m_context.parser(m_kind), reserve, here);
        m_sample = new SampleEditor(sampleBox, sample);
        connect(m_binding, &ParserColourBinding::changed, this, &ScriptColourPage::refresh);
    }

private:
    void refresh()
    {
        const EditorProps props = editorPropsFromDialog(readValues(*window(), m_context.loaded), m_context.textProp);
        m_sample->showParser(m_kind, m_context.parser(m_kind), props);
    }

    SettingContext &m_context;
    ParserKind m_kind;
    ParserColourBinding *m_binding;
    SampleEditor *m_sample;
};

class PerlColourPage : public ScriptColourPage {
public:
    explicit PerlColourPage(SettingContext &c) : ScriptColourPage(c, ParserKind::Perl)
    {
        m_ui.setupUi(this);
        bind(QStringLiteral("Perl"), m_ui.memPerlReserve, m_ui.chkPerlHere, m_ui.pnlSample200, PerlSample);
    }

private:
    Ui::SettingPage2_0_0 m_ui;
};

std::optional<RegExpEntry> askRegExp(QWidget *parent, RegExpEntry entry)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("正規表現ﾘｽﾄの作成・編集"));
    auto *form = new QFormLayout(&dialog);
    auto *name = new QLineEdit(entry.name, &dialog);
    auto *description = new QLineEdit(entry.description, &dialog);
    auto *expression = new QLineEdit(entry.expression, &dialog);
    expression->setMinimumWidth(300);
    form->addRow(QStringLiteral("定義名"), name);
    form->addRow(QStringLiteral("説明"), description);
    form->addRow(QStringLiteral("正規表現"), expression);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto hold = BusyGate::instance().hold();
    if (dialog.exec() != QDialog::Accepted || name->text().isEmpty())
        return std::nullopt;
    entry.name = name->text();
    entry.description = description->text();
    entry.expression = expression->text();
    return entry;
}

class PerlAssistPage : public SettingPage {
public:
    explicit PerlAssistPage(SettingContext &c) : m_context(c)
    {
        m_ui.setupUi(this);
        connect(m_ui.btnRegExpAdd, &QPushButton::clicked, this, [this] {
            if (std::optional<RegExpEntry> e = askRegExp(this, {}))
                m_ui.lsvRegExp->setCurrentItem(addRow(*e));
        });
        connect(m_ui.btnRegExpEdit, &QPushButton::clicked, this, [this] {
            QTreeWidgetItem *item = m_ui.lsvRegExp->currentItem();
            if (!item)
                return;
            if (std::optional<RegExpEntry> e = askRegExp(this, entryOf(item)))
                fill(item, *e);
        });
        connect(m_ui.btnRegExpDelete, &QPushButton::clicked, this,
                [this] { delete m_ui.lsvRegExp->currentItem(); });
        connect(m_ui.btnRegExpUp, &QPushButton::clicked, this, [this] { move(-1); });
        connect(m_ui.btnRegExpDown, &QPushButton::clicked, this, [this] { move(1); });
        connect(m_ui.btnRegExpApply, &QPushButton::clicked, this, [this] {
            const QList<RegExpEntry> list = entries();
            if (IoResult r = saveRegExpList(m_context.dataFolder, list); !r)
                Prompter::current().warn(r.error);
            if (m_ui.chkUseRegExp->isChecked())
                m_context.applier.rebuildRegExpCompletion(list);
        });
    }
    void finishSetup(SettingContext &c) override
    {
        for (const RegExpEntry &e : loadRegExpList(c.dataFolder))
            addRow(e);
    }
    void collect(DialogResult &result) const override { result.regExps = entries(); }

private:
    QTreeWidgetItem *addRow(const RegExpEntry &e)
    {
        auto *item = new QTreeWidgetItem(m_ui.lsvRegExp);
        fill(item, e);
        return item;
    }
    static void fill(QTreeWidgetItem *item, const RegExpEntry &e)
    {
        item->setText(0, e.name);
        item->setText(1, e.description);
        item->setText(2, e.expression);
        item->setData(0, Qt::UserRole, e.imageIndex);
    }
    static RegExpEntry entryOf(const QTreeWidgetItem *item)
    {
        return {item->data(0, Qt::UserRole).toInt(), item->text(0), item->text(1), item->text(2)};
    }
    QList<RegExpEntry> entries() const
    {
        QList<RegExpEntry> out;
        for (int i = 0; i < m_ui.lsvRegExp->topLevelItemCount(); ++i)
            out.append(entryOf(m_ui.lsvRegExp->topLevelItem(i)));
        return out;
    }
    void move(int step)
    {
        QTreeWidget *list = m_ui.lsvRegExp;
        QTreeWidgetItem *item = list->currentItem();
        if (!item)
            return;
        const int from = list->indexOfTopLevelItem(item);
        const int to = from + step;
        if (to < 0 || to >= list->topLevelItemCount())
            return;
        list->insertTopLevelItem(to, list->takeTopLevelItem(from));
        list->setCurrentItem(item);
    }

    Ui::SettingPage2_0_1 m_ui;
    SettingContext &m_context;
};

class PhpColourPage : public ScriptColourPage {
public:
    explicit PhpColourPage(SettingContext &c) : ScriptColourPage(c, ParserKind::Php)
    {
        m_ui.setupUi(this);
        bind(QStringLiteral("PHP"), m_ui.memPHPReserve, m_ui.chkPHPHere, m_ui.pnlSample210, PhpSample);
    }

private:
    Ui::SettingPage2_1_0 m_ui;
};

class PhpAssistPage : public SettingPage {
public:
    explicit PhpAssistPage(SettingContext &) { m_ui.setupUi(this); }

private:
    Ui::SettingPage2_1_1 m_ui;
};

class CgiPage : public SettingPage {
public:
    explicit CgiPage(SettingContext &)
    {
        m_ui.setupUi(this);
        browseInto(m_ui.btnActivePerl, m_ui.txtActivePerl, QStringLiteral("perl (*)"));
        browseInto(m_ui.btnPHP, m_ui.txtPHP, QStringLiteral("php (*)"));
        browseInto(m_ui.btnAnHTTPd, m_ui.txtAnHTTPd, QStringLiteral("* (*)"));
    }

private:
    Ui::SettingPage2_2 m_ui;
};

} // namespace

std::unique_ptr<SettingPage> createCgiPage(const QString &key, SettingContext &c)
{
    if (key == QLatin1String("2-0-0"))
        return std::make_unique<PerlColourPage>(c);
    if (key == QLatin1String("2-0-1"))
        return std::make_unique<PerlAssistPage>(c);
    if (key == QLatin1String("2-1-0"))
        return std::make_unique<PhpColourPage>(c);
    if (key == QLatin1String("2-1-1"))
        return std::make_unique<PhpAssistPage>(c);
    if (key == QLatin1String("2-2"))
        return std::make_unique<CgiPage>(c);
    return nullptr;
}

} // namespace quillon
