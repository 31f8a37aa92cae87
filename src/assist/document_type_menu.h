#pragma once

// The seventeen document-type actions: an exclusive group in the grammar menu whose checked item
// follows the active type, however it was chosen.
#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

namespace quillon {

class ActionRegistry;
class GrammarService;

class DocumentTypeMenu : public QObject {
    Q_OBJECT
public:
    DocumentTypeMenu(ActionRegistry &actions, GrammarService &grammar, QObject *parent = nullptr);

    // Appends the actions in type order (the caller puts the settings item and a separator first).
    void fill(QMenu *menu) const;
    QActionGroup *group() const { return m_group; }
    QAction *action(int position) const { return m_actions.value(position); }

private:
    void showChecked(int position);

    GrammarService &m_grammar;
    QActionGroup *m_group;
    QList<QAction *> m_actions;
};

} // namespace quillon
