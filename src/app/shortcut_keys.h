#pragma once

// The built-in keys in the running main window, and the one rule for keys typed into an editor.
#include <QKeySequence>
#include <QObject>
#include <QString>

namespace quillon {

class TMainForm;

// The key sequence of a shortcut text ("Ctrl+Ins", "Shift+Ctrl+PgDn"); empty when it names no key.
QKeySequence keySequenceOf(const QString &shortcutText);

class ShortcutKeys : public QObject {
    Q_OBJECT
public:
    explicit ShortcutKeys(TMainForm &form);

    // Gives every registered command its built-in key and adds it to the main window, so that the
    // key works while the menu holding it is hidden. Commands not registered are skipped. Runs
    // once every feature has registered its commands.
    void applyDefaults();

protected:
    // The editor control binds many keys itself (Ctrl+Z/Y/X/C/V/A, Insert, Ctrl+Home, Ctrl+Ins…);
    // in an editor of the main window a key equal to an enabled command's shortcut goes to the
    // command instead.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMainForm &m_form;
};

} // namespace quillon
