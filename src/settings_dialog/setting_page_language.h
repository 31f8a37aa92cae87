#pragma once

// The user-language page's questions that are not yes/no: the name of a new language and one
// bracket entry. Tests install their own answers; empty functions restore the dialogs.
#include "settings/editor_props.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quillon {

using LanguageNameAsker = std::function<std::optional<QString>(QWidget *parent)>;
using BracketAsker = std::function<std::optional<BracketRange>(QWidget *parent, const BracketRange &current)>;

void setLanguageNameAsker(LanguageNameAsker asker);
void setBracketAsker(BracketAsker asker);

} // namespace quillon
