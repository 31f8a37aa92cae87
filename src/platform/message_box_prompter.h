#pragma once

#include "platform/prompter.h"

namespace quillon {

// Shows questions in modal message boxes; holds the BusyGate while a box is open.
class MessageBoxPrompter : public Prompter {
public:
    Answer ask(const Question &question) override;
    using Prompter::ask;
    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &defaultText) override;
};

} // namespace quillon
