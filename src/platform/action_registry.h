#pragma once

#include <QAction>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace quillon {

// Every command of the main window is a QAction named "act" + the command, carrying its level tag.
// Menus, toolbars, shortcut keys and macros find commands here by name.
class ActionRegistry : public QObject {
    Q_OBJECT
public:
    static constexpr int AlwaysEnabled = 99;

    explicit ActionRegistry(QObject *parent = nullptr) : QObject(parent) {}

    // Creates (or returns the existing) action. name must start with "act".
    QAction *add(const QString &name, const QString &text, int level);
    QAction *find(const QString &name) const { return m_byName.value(name); }
    const QList<QAction *> &actions() const { return m_actions; }

    static int levelOf(const QAction *action);

    // Whether an action with this tag is enabled at the given menu level.
    static bool enabledAtLevel(int tag, int level, const QString &name);
    // Enables every action by the level rule.
    void SetMainMenu(int level);
    int level() const { return m_level; }

signals:
    // After SetMainMenu: states that do not follow the level alone are set again here.
    void levelApplied(int level);

private:
    QList<QAction *> m_actions;
    QHash<QString, QAction *> m_byName;
    int m_level = 0;
};

} // namespace quillon
