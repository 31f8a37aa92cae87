#include "settings_dialog/setting_page_util.h"

#include "platform/busy_gate.h"
#include "settings_dialog/colour_swatch.h"
#include "settings_dialog/style_label.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace quillon {

void enableWhile(QAbstractButton *button, std::initializer_list<QWidget *> widgets, bool whenChecked)
{
    const QList<QWidget *> list(widgets);
    auto sync = [button, list, whenChecked] {
        for (QWidget *w : list)
            w->setEnabled(button->isChecked() == whenChecked);
    };
    QObject::connect(button, &QAbstractButton::toggled, button, sync);
    sync();
}

void onAnyEdit(QWidget *root, QObject *context, const std::function<void()> &f)
{
    for (auto *b : root->findChildren<QAbstractButton *>())
        QObject::connect(b, &QAbstractButton::toggled, context, f);
    for (auto *s : root->findChildren<QSpinBox *>())
        QObject::connect(s, &QSpinBox::valueChanged, context, f);
    for (auto *c : root->findChildren<QComboBox *>())
        QObject::connect(c, &QComboBox::currentTextChanged, context, f);
    for (auto *e : root->findChildren<QLineEdit *>())
        QObject::connect(e, &QLineEdit::textChanged, context, f);
    for (auto *s : root->findChildren<ColourSwatch *>())
        QObject::connect(s, &ColourSwatch::edited, context, f);
    for (auto *l : root->findChildren<StyleLabel *>())
        QObject::connect(l, &StyleLabel::edited, context, f);
}

void browseInto(QAbstractButton *button, QLineEdit *box, const QString &filter, const std::function<void()> &after)
{
    QObject::connect(button, &QAbstractButton::clicked, box, [button, box, filter, after] {
        auto hold = BusyGate::instance().hold();
        const QString path = filter.isEmpty()
                                 ? QFileDialog::getExistingDirectory(button->window(), QString(), box->text())
                                 : QFileDialog::getOpenFileName(button->window(), QString(), box->text(), filter);
        if (path.isEmpty())
            return;
        box->setText(path);
        if (after)
            after();
    });
}

} // namespace quillon
