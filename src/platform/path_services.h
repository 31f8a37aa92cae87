#pragma once

// Paths as documents refer to each other: relative links with "/" separators.
#include <QString>

namespace quillon::PathServices {

// The path of `target` relative to the folder of `documentPath`. With `dotSlash`, a path that does
// not climb out of the folder gets a leading "./".
QString relativeLink(const QString &documentPath, const QString &target, bool dotSlash);

// `path` resolved against `folder` unless it is absolute; cleaned, not canonical.
QString resolve(const QString &folder, const QString &path);

// Whether two paths name the same file: canonical paths when both exist, cleaned paths otherwise.
bool samePath(const QString &a, const QString &b);

} // namespace quillon::PathServices
