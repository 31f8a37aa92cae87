#include "app/shortcut_keys.h"

#include "app/main_form.h"
#include "settings/default_keys.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QKeyEvent>

namespace quillon {

QKeySequence keySequenceOf(const QString &shortcutText)
{
    // The key names that differ from the toolkit's own.
    static const std::pair<const char *, const char *> names[] = {
        {"Ins", "Insert"}, {"Del", "Delete"}, {"PgDn", "PgDown"}, {"BkSp", "Backspace"}, {"Enter", "Return"}};
    QStringList parts = shortcutText.split(u'+');
    // "Ctrl+-": the key itself is "+"-free, but a trailing "+" key leaves an empty last part.
    if (parts.size() > 1 && parts.last().isEmpty()) {
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    QString &key = parts.last();
    for (const auto &[ours, toolkit] : names)
        if (key.compare(QLatin1String(ours), Qt::CaseInsensitive) == 0)
            key = QString::fromLatin1(toolkit);
    return QKeySequence::fromString(parts.join(u'+'), QKeySequence::PortableText);
}

ShortcutKeys::ShortcutKeys(TMainForm &form) : QObject(&form), m_form(form)
{
    qApp->installEventFilter(this);
}

void ShortcutKeys::applyDefaults()
{
    ActionRegistry &actions = m_form.actions();
    for (const DefaultKey &row : defaultKeys()) {
        QAction *action = actions.find(QString::fromLatin1(row.command));
        if (!action)
            continue;
        action->setShortcut(keySequenceOf(QString::fromLatin1(row.shortcut)));
        m_form.addAction(action);
    }
}

bool ShortcutKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *editor = qobject_cast<QsciScintilla *>(watched);
    // Sample editors in dialogs keep the control's own keys.
    if (!editor || editor->window() != &m_form)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    QKeyCombination combination = key->keyCombination();
    // Shift+Tab arrives as Backtab.
    if (combination.key() == Qt::Key_Backtab)
        combination = QKeyCombination(combination.keyboardModifiers(), Qt::Key_Tab);
    const QKeySequence typed(combination);
    for (const QAction *action : m_form.actions().actions())
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == typed)
            return true; // left unaccepted, the override lets the window's shortcut run
    return false;
}

} // namespace quillon
