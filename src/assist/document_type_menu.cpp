#include "document_type_menu.h"

#include "document_types.h"
#include "grammar_service.h"

#include "platform/action_registry.h"

#include <QActionGroup>
#include <QMenu>

namespace quillon {

DocumentTypeMenu::DocumentTypeMenu(ActionRegistry &actions, GrammarService &grammar, QObject *parent)
    : QObject(parent), m_grammar(grammar), m_group(new QActionGroup(this))
{
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    const auto &types = documentTypes();
    for (int position = 0; position < kDocumentTypeCount; ++position) {
        const DocumentType &type = types[position];
        QAction *action = actions.add(QString::fromLatin1(type.action), QString::fromUtf8(type.caption), 0);
        action->setCheckable(true);
        action->setToolTip(QString::fromUtf8(type.doctypeLine));
        action->setStatusTip(action->toolTip());
        m_group->addAction(action);
        m_actions.append(action);
        connect(action, &QAction::triggered, this, [this, position] {
            // The group checks the triggered item at once; put the mark back where the grammar
            // really is when the choice was refused (before start-up, a damaged grammar).
            if (!m_grammar.select(position))
                showChecked(m_grammar.position());
        });
    }
    connect(&m_grammar, &GrammarService::typeChanged, this, [this](int position) { showChecked(position); });
    showChecked(m_grammar.position());
}

void DocumentTypeMenu::fill(QMenu *menu) const
{
    menu->addActions(m_actions);
}

void DocumentTypeMenu::showChecked(int position)
{
    for (int i = 0; i < m_actions.size(); ++i)
        m_actions[i]->setChecked(i == position);
}

} // namespace quillon
