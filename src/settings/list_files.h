#pragma once

// The line-oriented list files the settings dialog keeps in the data folder.
#include "settings/ini_file.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quillon {

// imageeditor.dat: per line an extension list and a program path, separated by the byte 0xFF.
struct ImageEditor {
    QString extensions;
    QString program;
    friend bool operator==(const ImageEditor &, const ImageEditor &) = default;
};
QList<ImageEditor> loadImageEditors(const QString &dataFolder);
// Written when the list has entries, deleted when it is empty.
IoResult saveImageEditors(const QString &dataFolder, const QList<ImageEditor> &editors);

// plugin.dat: one plug-in path per line.
QStringList loadPluginPaths(const QString &dataFolder);
IoResult savePluginPaths(const QString &dataFolder, const QStringList &paths);

// regexp.dat: per line the image index, then name, description and expression, each after 0xFF.
struct RegExpEntry {
    int imageIndex = 0;
    QString name, description, expression;
    friend bool operator==(const RegExpEntry &, const RegExpEntry &) = default;
};
QList<RegExpEntry> loadRegExpList(const QString &dataFolder);
IoResult saveRegExpList(const QString &dataFolder, const QList<RegExpEntry> &entries);

// invis.dat: its presence alone hides the colour page's sample editor.
bool sampleEditorHidden(const QString &dataFolder);

// setting_tree.dat: per branch of the page tree "0" (collapsed) or "1" (expanded) and its index.
struct TreeBranchState {
    int index = 0;
    bool expanded = true;
    friend bool operator==(const TreeBranchState &, const TreeBranchState &) = default;
};
// Lines shorter than two characters and indices not below nodeCount are skipped.
QList<TreeBranchState> loadSettingTree(const QString &dataFolder, int nodeCount);
IoResult saveSettingTree(const QString &dataFolder, const QList<TreeBranchState> &branches);

} // namespace quillon
