#pragma once

// The page tree of the settings dialog: the node texts of every page, in tree order. A page's key
// is its position in the tree, the indices of its nodes joined by "-".
#include <QList>
#include <QStringList>

namespace quillon {

struct SettingPageEntry {
    const char *key;
    QStringList path; // node texts from the top
};

const QList<SettingPageEntry> &settingPages();

} // namespace quillon
