#pragma once

// The settings dialog's OK, after its controls have been read: the files of the data folder
// written and the application told, in the order the program relies on.
#include "settings/settings_applier.h"
#include "settings/settings_store.h"

namespace quillon {

struct DialogResult {
    SettingValues values;
    QList<ParserSettings> parsers; // CSS, Perl, XML and PHP
    QList<ImageEditor> imageEditors;
    QStringList plugins;
    QList<RegExpEntry> regExps;
    QList<TreeBranchState> tree;
};

OpenEditorSettings openEditorSettings(const SettingValues &values, const EditorProps &textProp,
                                      const QList<ParserSettings> &parsers);

// Writes setting.ini first: when that fails nothing else changes, *applied is false and the error
// is returned. Later write failures do not stop the sequence; the first one is returned.
IoResult applySettings(const DialogResult &result, const QString &dataFolder, SettingsApplier &applier,
                       bool *applied = nullptr);

// Cancel: the four parsers back from their snapshots (a missing snapshot leaves that parser).
void restoreParsers(const QString &dataFolder, SettingsApplier &applier);

} // namespace quillon
