#include "files/export_dialog.h"

#include "ui_export_dialog.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace quillon {

namespace {
QButtonGroup *radioGroup(QWidget *box, const QStringList &items, int checked)
{
    auto *group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], box);
        box->layout()->addWidget(radio);
        group->addButton(radio, i);
    }
    if (QAbstractButton *b = group->button(checked))
        b->setChecked(true);
    return group;
}
} // namespace

TExportFile::TExportFile(const QString &path, const ExportChoices &initial, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TExportFile>())
{
    m_ui->setupUi(this);
    m_ui->lblPath->setText(path);
    m_moji = radioGroup(m_ui->rgpMojiCode, ExportEncodingItems(), initial.moji);
    m_return = radioGroup(m_ui->rgpReturnCode, ExportLineEndItems(), initial.returnCode);
    const auto changed = [this] { emit choicesChanged(choices()); };
    connect(m_moji, &QButtonGroup::idClicked, this, changed);
    connect(m_return, &QButtonGroup::idClicked, this, changed);
    connect(m_ui->btnOverwrite, &QPushButton::clicked, this, [this] { m_action = ExportAction::Overwrite; accept(); });
    connect(m_ui->btnSaveAs, &QPushButton::clicked, this, [this] { m_action = ExportAction::SaveAs; accept(); });
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TExportFile::~TExportFile() = default;

ExportChoices TExportFile::choices() const { return {m_moji->checkedId(), m_return->checkedId()}; }

} // namespace quillon
