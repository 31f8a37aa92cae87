#include "settings_dialog/style_label.h"

#include "platform/busy_gate.h"
#include "settings/color.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace quillon {

namespace {

StyleLabel::Chooser &chooserSlot()
{
    static StyleLabel::Chooser chooser;
    return chooser;
}

} // namespace

std::optional<int> askFontStyle(int current, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("ﾌｫﾝﾄｽﾀｲﾙの設定"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *bold = new QCheckBox(QStringLiteral("太字(&B)"), &dialog);
    auto *italic = new QCheckBox(QStringLiteral("斜体(&I)"), &dialog);
    auto *underline = new QCheckBox(QStringLiteral("下線(&U)"), &dialog);
    bold->setChecked(current & StyleBold);
    italic->setChecked(current & StyleItalic);
    underline->setChecked(current & StyleUnderline);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    for (QWidget *w : {static_cast<QWidget *>(bold), static_cast<QWidget *>(italic),
                       static_cast<QWidget *>(underline), static_cast<QWidget *>(buttons)})
        layout->addWidget(w);
    auto hold = BusyGate::instance().hold();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Strike-out has no box here; a stored one is kept.
    return (bold->isChecked() ? StyleBold : 0) | (italic->isChecked() ? StyleItalic : 0) |
           (underline->isChecked() ? StyleUnderline : 0) | (current & StyleStrikeOut);
}

void StyleLabel::setChooser(Chooser chooser)
{
    chooserSlot() = std::move(chooser);
}

StyleLabel::StyleLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void StyleLabel::setFontStyle(int bits)
{
    m_style = fontStyleFromInt(bits);
    QFont f = font();
    f.setBold(m_style & StyleBold);
    f.setItalic(m_style & StyleItalic);
    f.setUnderline(m_style & StyleUnderline);
    f.setStrikeOut(m_style & StyleStrikeOut);
    setFont(f);
}

void StyleLabel::userSet(int bits)
{
    const bool changed = fontStyleFromInt(bits) != m_style;
    setFontStyle(bits);
    if (changed)
        emit edited();
}

void StyleLabel::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    if (event->button() == Qt::LeftButton) {
        const std::optional<int> bits = chooserSlot() ? chooserSlot()(m_style, this) : askFontStyle(m_style, this);
        if (bits)
            userSet(*bits);
    } else if (event->button() == Qt::RightButton) {
        userSet(0);
    }
}

} // namespace quillon
