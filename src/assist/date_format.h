#pragma once

// The date format language of the date codes and the date dialog, with the Japanese era, and the
// format list of data/date.dat.
#include "settings/ini_file.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillon {

// What the insert-date command's hint holds until the user picks a standard format. It holds no
// format codes, so formatting it gives it back unchanged.
inline constexpr const char *kStandardDateHint = "「日付の編集」で設定した標準のﾌｫｰﾏｯﾄを挿入します。";

struct JapaneseEra {
    QString name;   // "令和"
    int year = 0;   // 1 in the era's first year
};
// nullopt before the first modern era.
std::optional<JapaneseEra> japaneseEra(QDate date);

// yyyy yy mm dd dddd ddd hh nn ss gg g ee e (single letters unpadded); "mm" right after an hour
// code is minutes; text in double quotes is copied without them. An unquoted "+09:00" right after
// a time code stands for the local offset from UTC, which it is in Japan; the formats of older
// data files write it that way.
QString formatDate(const QString &format, const QDateTime &when);

// The nine formats the dialog starts with when data/date.dat does not exist.
QStringList defaultDateFormats();

// data/date.dat: one format a line. The defaults when the file does not exist; nullopt (and the
// reason) when it exists but cannot be read.
std::optional<QStringList> loadDateFormats(const QString &dataFolder, QString *error = nullptr);
IoResult saveDateFormats(const QString &dataFolder, const QStringList &formats);

} // namespace quillon
