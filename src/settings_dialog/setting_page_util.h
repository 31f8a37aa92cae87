#pragma once

// Small helpers the settings pages share.
#include <QString>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QLineEdit;
class QObject;
class QWidget;

namespace quillon {

// The widgets are enabled while the button is checked (or, with whenChecked false, unchecked).
void enableWhile(QAbstractButton *button, std::initializer_list<QWidget *> widgets, bool whenChecked = true);
// Calls f after any edit of a control under root (check boxes, spin boxes, combos, texts, swatches).
void onAnyEdit(QWidget *root, QObject *context, const std::function<void()> &f);
// A "..." button that fills the box with a chosen file, or folder when filter is empty.
void browseInto(QAbstractButton *button, QLineEdit *box, const QString &filter, const std::function<void()> &after = {});

template <typename T>
T *child(const QWidget *root, const char *name);

} // namespace quillon

#include <QWidget>

template <typename T>
T *quillon::child(const QWidget *root, const char *name)
{
    T *w = root->findChild<T *>(QString::fromLatin1(name));
    Q_ASSERT_X(w, "child", name);
    return w;
}
