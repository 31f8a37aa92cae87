#include "app/entity_changer.h"

#include "encoding/entities.h"
#include "platform/busy_gate.h"
#include "settings/dialog_defaults.h"

#include "ui_entity_changer.h"

#include <array>

namespace quillon {

namespace {

const QString FormName = QStringLiteral("entitychanger");

constexpr std::array<KeptControl, 10> Kept{{
    {"chknbsp", KeptKind::Checked},
    {"chklt", KeptKind::Checked},
    {"chkgt", KeptKind::Checked},
    {"chkamp", KeptKind::Checked},
    {"chkquot", KeptKind::Checked},
    {"chkapos", KeptKind::Checked},
    {"chkNumeric", KeptKind::Checked},
    {"chkNamed", KeptKind::Checked},
    {"rdbChange", KeptKind::Checked},
    {"rdbUnChange", KeptKind::Checked},
}};

struct Box {
    const char *name;
    unsigned flag;
    const char *entity;    // left of the arrow ("&&" shows one "&")
    const char *character; // right of the arrow
    const char *reverseCharacter = nullptr; // when it differs in "逆変換"
};

// The six boxes start checked, as most pages need them; numeric and named references start off.
constexpr Box Boxes[] = {
    {"chknbsp", EntityNbsp, "&&nbsp;", "半角空白"},
    {"chklt", EntityLt, "&&lt;", "<"},
    {"chkgt", EntityGt, "&&gt;", ">"},
    {"chkamp", EntityAmp, "&&amp;", "&&"},
    {"chkquot", EntityQuot, "&&quot;", "\""},
    {"chkapos", EntityApos, "&&apos;", "'"},
    {"chkNumeric", EntityNumeric, "&&#N; &&#xN;", "文字", "保存できない文字"},
    {"chkNamed", EntityNamed, "&&copy; など", "文字"},
};

bool startsChecked(const Box &box)
{
    return box.flag & EntitySix;
}

} // namespace

TEntityChanger::TEntityChanger(QString dataFolder, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::TEntityChanger>()), m_dataFolder(std::move(dataFolder))
{
    m_ui->setupUi(this);
    connect(m_ui->rdbChange, &QRadioButton::toggled, this, &TEntityChanger::showArrows);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    loadStates();
    showArrows();
}

TEntityChanger::~TEntityChanger() = default;

int TEntityChanger::exec()
{
    auto hold = BusyGate::instance().hold();
    return QDialog::exec();
}

unsigned TEntityChanger::flags() const
{
    unsigned flags = 0;
    for (const Box &box : Boxes)
        if (findChild<QCheckBox *>(QString::fromLatin1(box.name))->isChecked())
            flags |= box.flag;
    return flags;
}

bool TEntityChanger::reverse() const
{
    return m_ui->rdbUnChange->isChecked();
}

void TEntityChanger::loadStates()
{
    const DialogDefaults d = DialogDefaults::load(m_dataFolder, FormName, Kept);
    for (const Box &box : Boxes)
        findChild<QCheckBox *>(QString::fromLatin1(box.name))->setChecked(d.checked(box.name, startsChecked(box)));
    if (d.checked("rdbUnChange", false))
        m_ui->rdbUnChange->setChecked(true);
    else
        m_ui->rdbChange->setChecked(true);
}

bool TEntityChanger::saveStates(QString *error) const
{
    DialogDefaults d = DialogDefaults::load(m_dataFolder, FormName, Kept);
    for (const Box &box : Boxes)
        d.setChecked(box.name, findChild<QCheckBox *>(QString::fromLatin1(box.name))->isChecked());
    d.setChecked("rdbChange", m_ui->rdbChange->isChecked());
    d.setChecked("rdbUnChange", m_ui->rdbUnChange->isChecked());
    const IoResult result = d.save(m_dataFolder, FormName);
    if (!result && error)
        *error = result.error;
    return bool(result);
}

void TEntityChanger::showArrows()
{
    const QString arrow = reverse() ? QStringLiteral("　←　") : QStringLiteral("　→　");
    for (const Box &box : Boxes) {
        const char *character = reverse() && box.reverseCharacter ? box.reverseCharacter : box.character;
        findChild<QCheckBox *>(QString::fromLatin1(box.name))
            ->setText(QString::fromUtf8(box.entity) + arrow + QString::fromUtf8(character));
    }
}

} // namespace quillon
