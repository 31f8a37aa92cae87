#include "settings_dialog/setting_dialog.h"

#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "settings_dialog/setting_controls.h"
#include "settings_dialog/setting_tree.h"

#include "ui_setting_dialog.h"

#include <QScrollArea>
#include <QTimer>

namespace quillon {

namespace {

SettingValues loadValues(const QString &dataFolder)
{
    QString error;
    const std::optional<IniFile> ini = readIniFile(dataFolder + QLatin1String(SettingIniName), &error);
    // An unreadable file shows the defaults; OK would then replace it, so say why first.
    if (!ini)
        Prompter::current().warn(error);
    return LoadSetting(ini.value_or(IniFile()));
}

} // namespace

TSetting::TSetting(const QString &dataFolder, SettingsApplier &applier, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::TSetting>()), m_context{dataFolder, applier, {}, {}, {}}
{
    m_ui->setupUi(this);
    m_context.textProp = applier.textProp();
    for (ParserKind kind : {ParserKind::Css, ParserKind::Perl, ParserKind::Xml, ParserKind::Php})
        m_context.parsers.append(applier.parser(kind));
    m_context.loaded = loadValues(dataFolder);

    buildTree();
    for (const SettingPageEntry &entry : settingPages()) {
        const QString key = QString::fromLatin1(entry.key);
        std::unique_ptr<SettingPage> page = createSettingPage(key, m_context);
        Q_ASSERT_X(page, "TSetting", entry.key);
        page->setObjectName(QStringLiteral("page") + key);
        auto *scroll = new QScrollArea(m_ui->pgcSetting);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        m_pages.insert(key, page.get());
        scroll->setWidget(page.release());
        m_ui->pgcSetting->addWidget(scroll);
    }
    showValues(*this, m_context.loaded);

    connect(m_ui->tvwSetting, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { showItem(item); });
    connect(m_ui->btnOK, &QPushButton::clicked, this, &TSetting::accept);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &TSetting::reject);
    connect(m_ui->btnHelp, &QPushButton::clicked, this,
            [this] { m_context.applier.showHelp(QStringLiteral("setting_") + currentPage()); });

    selectPage(QStringLiteral("0-0"));
    m_ui->tvwSetting->setFocus();
}

TSetting::~TSetting() = default;

bool TSetting::execute(const QString &dataFolder, SettingsApplier &applier, QWidget *parent)
{
    auto hold = BusyGate::instance().hold();
    TSetting dialog(dataFolder, applier, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TSetting::buildTree()
{
    QTreeWidget *tree = m_ui->tvwSetting;
    for (const SettingPageEntry &entry : settingPages()) {
        QTreeWidgetItem *parent = nullptr;
        for (const QString &text : entry.path) {
            QTreeWidgetItem *found = nullptr;
            const int count = parent ? parent->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < count && !found; ++i) {
                QTreeWidgetItem *c = parent ? parent->child(i) : tree->topLevelItem(i);
                if (c->text(0) == text && !m_keys.contains(c))
                    found = c;
            }
            if (!found)
                found = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree, {text});
            parent = found;
        }
        m_keys.insert(parent, QString::fromLatin1(entry.key));
    }
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        m_nodes.append(*it);

    tree->expandAll();
    for (const TreeBranchState &b : loadSettingTree(m_context.dataFolder, int(m_nodes.size()))) {
        if (!b.expanded)
            m_nodes[b.index]->setExpanded(false);
    }
}

QList<TreeBranchState> TSetting::branchStates() const
{
    QList<TreeBranchState> out;
    for (int i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i]->childCount() > 0)
            out.append({i, m_nodes[i]->isExpanded()});
    }
    return out;
}

void TSetting::showItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    QStringList path;
    for (QTreeWidgetItem *i = item; i; i = i->parent())
        path.prepend(i->text(0));
    m_ui->lblTitle->setText(path.join(QStringLiteral(" → ")));
    const QString key = m_keys.value(item);
    if (SettingPage *page = m_pages.value(key)) {
        m_ui->pgcSetting->setCurrentWidget(page->parentWidget()->parentWidget()); // viewport, then scroll area
        page->pageShown();
    }
}

QString TSetting::title() const
{
    return m_ui->lblTitle->text();
}

QString TSetting::currentPage() const
{
    return m_keys.value(m_ui->tvwSetting->currentItem());
}

void TSetting::selectPage(const QString &key)
{
    const QTreeWidgetItem *item = m_keys.key(key);
    if (item)
        m_ui->tvwSetting->setCurrentItem(const_cast<QTreeWidgetItem *>(item));
}

void TSetting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_setupQueued) {
        m_setupQueued = true;
        // After the first paint, so the dialog appears before the lists are read.
        QTimer::singleShot(1, this, &TSetting::finishSetup);
    }
}

void TSetting::finishSetup()
{
    if (m_setupDone)
        return;
    m_setupDone = true;
    if (IoResult r = writeSnapshots(m_context.dataFolder, m_context.parsers); !r)
        Prompter::current().warn(r.error);
    for (SettingPage *page : std::as_const(m_pages))
        page->finishSetup(m_context);
    if (SettingPage *page = m_pages.value(currentPage()))
        page->pageShown();
}

void TSetting::accept()
{
    finishSetup();
    for (const SettingPageEntry &entry : settingPages()) {
        if (!m_pages.value(QString::fromLatin1(entry.key))->prepareCommit())
            return;
    }
    DialogResult result;
    result.values = readValues(*this, m_context.loaded);
    result.parsers = m_context.parsers;
    for (const SettingPageEntry &entry : settingPages())
        m_pages.value(QString::fromLatin1(entry.key))->collect(result);
    result.tree = branchStates();

    bool applied = false;
    const IoResult r = applySettings(result, m_context.dataFolder, m_context.applier, &applied);
    if (!r)
        Prompter::current().warn(r.error);
    // A setting.ini that could not be written leaves the dialog open, so nothing typed is lost.
    if (applied)
        QDialog::accept();
}

void TSetting::reject()
{
    if (m_setupDone) {
        restoreParsers(m_context.dataFolder, m_context.applier);
        m_context.applier.reloadFtpSites();
    }
    QDialog::reject();
}

} // namespace quillon
