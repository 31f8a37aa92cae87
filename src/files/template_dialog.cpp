#include "files/template_dialog.h"

#include "platform/help_page.h"

#include "files/template_commands.h"
#include "files/template_preview.h"

#include "ui_template_dialog.h"

#include <QKeyEvent>

namespace quillon {

TTemplate::TTemplate(TemplateCommands &commands, bool newMode, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TTemplate>()), m_commands(commands)
{
    m_ui->setupUi(this);
    m_preview = new TemplatePreview(m_ui->tbsPreview);
    m_ui->tbsPreview->layout()->addWidget(m_preview);
    m_ui->splTemplate->setStretchFactor(1, 1);

    m_entries = m_commands.list();
    for (const TemplateEntry &entry : std::as_const(m_entries))
        new QTreeWidgetItem(m_ui->lsvTemplate, {entry.fileName, entry.fileType});
    m_ui->lsvTemplate->resizeColumnToContents(0);
    m_ui->lsvTemplate->installEventFilter(this);

    m_ui->btnPaste->setEnabled(m_commands.hasDocuments());
    m_closesOnActivate = newMode || !m_commands.hasDocuments();
    m_ui->btnSave->setEnabled(false);
    m_ui->btnDefault->setEnabled(false);
    connect(m_ui->btnHelp, &QPushButton::clicked, this, [] { OpenHelp(QString::fromLatin1(HelpTopic)); });

    connect(m_ui->lsvTemplate, &QTreeWidget::itemSelectionChanged, this, &TTemplate::showSelected);
    connect(m_ui->lsvTemplate, &QTreeWidget::itemDoubleClicked, this, &TTemplate::activated);
    connect(m_ui->btnNew, &QPushButton::clicked, this, &TTemplate::newDocument);
    connect(m_ui->btnPaste, &QPushButton::clicked, this, [this] { m_commands.paste(memoText()); });
    connect(m_ui->btnSave, &QPushButton::clicked, this, [this] {
        if (const auto entry = selected())
            m_commands.save(*entry, memoText(), m_codes);
    });
    connect(m_ui->btnDefault, &QPushButton::clicked, this, [this] { m_commands.makeDefault(memoText()); });
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TTemplate::~TTemplate() = default;

std::optional<TemplateEntry> TTemplate::selected() const
{
    const QList<QTreeWidgetItem *> items = m_ui->lsvTemplate->selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    const int row = m_ui->lsvTemplate->indexOfTopLevelItem(items.first());
    if (row < 0 || row >= m_entries.size())
        return std::nullopt;
    return m_entries.at(row);
}

QByteArray TTemplate::memoText() const
{
    return MemoToText(m_ui->memTemplate->toPlainText());
}

void TTemplate::showSelected()
{
    const std::optional<TemplateEntry> entry = selected();
    m_ui->btnSave->setEnabled(bool(entry));
    m_ui->btnDefault->setEnabled(bool(entry));
    m_ui->txtPath->clear();
    m_ui->memTemplate->clear();
    m_preview->clear();
    m_codes = {};
    if (!entry)
        return;
    m_ui->txtPath->setText(entry->path);
    const std::optional<TemplateText> loaded = m_commands.load(*entry);
    if (!loaded) {
        // Nothing was shown, so nothing may be written back over the file.
        m_ui->btnSave->setEnabled(false);
        return;
    }
    m_codes = loaded->codes;
    m_ui->memTemplate->setPlainText(TextToMemo(loaded->text));
    if (entry->fileType == QLatin1String("html"))
        m_preview->setHtml(QString::fromUtf8(loaded->text), QUrl::fromLocalFile(entry->path));
}

void TTemplate::newDocument()
{
    const std::optional<TemplateEntry> entry = selected();
    m_commands.createNew(entry, entry ? memoText() : QByteArray());
}

void TTemplate::activated()
{
    if (!selected() || !m_closesOnActivate)
        return;
    newDocument();
    accept();
}

bool TTemplate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->lsvTemplate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activated();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quillon
