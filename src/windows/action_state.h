#pragma once

#include "platform/action_registry.h"

#include <QAction>

namespace quillon {

// Commands of features that are not built in every configuration are looked up, never assumed.
inline void setEnabledIfPresent(ActionRegistry &actions, const char *name, bool enabled)
{
    if (QAction *action = actions.find(QString::fromLatin1(name)))
        action->setEnabled(enabled);
}

inline bool isCheckedIfPresent(const ActionRegistry &actions, const char *name)
{
    const QAction *action = actions.find(QString::fromLatin1(name));
    return action && action->isChecked();
}

inline void triggerIfPresent(ActionRegistry &actions, const char *name)
{
    if (QAction *action = actions.find(QString::fromLatin1(name)))
        action->trigger();
}

} // namespace quillon
