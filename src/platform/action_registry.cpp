#include "platform/action_registry.h"

namespace quillon {

namespace {
const char *const LevelProperty = "quillonLevel";
}

QAction *ActionRegistry::add(const QString &name, const QString &text, int level)
{
    Q_ASSERT(name.startsWith(QLatin1String("act")));
    if (QAction *existing = m_byName.value(name))
        return existing;
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setProperty(LevelProperty, level);
    action->setEnabled(enabledAtLevel(level, m_level, name));
    m_actions.append(action);
    m_byName.insert(name, action);
    return action;
}

int ActionRegistry::levelOf(const QAction *action)
{
    return action ? action->property(LevelProperty).toInt() : 0;
}

bool ActionRegistry::enabledAtLevel(int tag, int level, const QString &name)
{
    if (tag == AlwaysEnabled)
        return true;
    switch (level) {
    case 0: return tag <= 0;
    case 1: return tag < 2;
    case 2: return tag < 3;
    case 3: {
        static const QStringList previewActions = {
            QStringLiteral("actOfflinePreview"), QStringLiteral("actMDI_HTML"), QStringLiteral("actMDI_PREVIEW"),
            QStringLiteral("actMDI_SELPREVIEW"), QStringLiteral("actMDI_FTP")};
        return tag <= 0 || previewActions.contains(name);
    }
    default: return false;
    }
}

void ActionRegistry::SetMainMenu(int level)
{
    m_level = level;
    for (QAction *action : std::as_const(m_actions))
        action->setEnabled(enabledAtLevel(levelOf(action), level, action->objectName()));
    emit levelApplied(level);
}

} // namespace quillon
