#pragma once

#include <QString>

namespace quillon {

class Prompter;
struct IoResult;

// One-time clean-ups of an older data folder: language files that newer versions replaced.
void RemoveObsoleteLanguageFiles(const QString &dataFolder, Prompter &prompter);

// Moves the lint program's path from its old place in "main.ini" into "setting.ini", once
// ("revise.dat" marks it done). Both files go through the INI layer's read-modify-write.
IoResult MigrateLintPath(const QString &dataFolder);

} // namespace quillon
