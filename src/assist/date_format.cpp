/*
 * Implements the date format language, the Japanese era lookup and the reading and writing of
 * date.dat. formatDate walks the format once: it copies quoted text, replaces runs of code letters
 * with date, time or era fields, and copies every other character. Two flags carry what the
 * previous code was, so "mm" after an hour reads as minutes, and "+09:00" after a time code
 * becomes the real UTC offset. loadDateFormats falls back to the default list only when the file
 * is absent, not when it fails to read.
 */
#include "date_format.h"

#include "settings/data_file.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace quillon {

namespace {

// The first day of an era; japaneseEra compares dates against it.
struct EraStart {
    int y, m, d;
    const char *name;
};
// Newest first.
constexpr std::array<EraStart, 5> kEras{{
    {2019, 5, 1, "令和"},
    {1989, 1, 8, "平成"},
    {1926, 12, 25, "昭和"},
    {1912, 7, 30, "大正"},
    {1868, 9, 8, "明治"},
}};

// Monday to Sunday, indexed by QDate::dayOfWeek minus one, since it counts Monday as 1 and Sunday
// as 7.
const char *const kWeekdays[7] = {"月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日", "日曜日"};

QString padded(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString utcOffset(const QDateTime &when)
{
    // The sign is taken before the absolute value, so -34200 seconds gives "-09:30".
    int seconds = when.offsetFromUtc();
    QChar sign = seconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    seconds = std::abs(seconds);
    return sign + padded(seconds / 3600, 2) + QLatin1Char(':') + padded(seconds / 60 % 60, 2);
}

} // namespace

std::optional<JapaneseEra> japaneseEra(QDate date)
{
    // Eras run newest first, so the first start not after the date is its era: 2019-05-01 gives 令和
    // year 1, and 2019-04-30 gives 平成 year 31.
    for (const auto &era : kEras)
        if (date >= QDate(era.y, era.m, era.d))
            return JapaneseEra{QString::fromUtf8(era.name), date.year() - era.y + 1};
    // Dates before 1868-09-08.
    return std::nullopt;
}

QString formatDate(const QString &format, const QDateTime &when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    const auto era = japaneseEra(date);
    QString out;
    bool afterHour = false;   // "mm" means minutes
    bool afterTime = false;   // "+09:00" means the offset
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            // An unclosed quote copies the rest of the format, and i passes n, ending the loop.
            qsizetype close = format.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                close = n;
            out += format.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        // Only checked while afterTime holds; elsewhere "+09:00" has no codes and is copied
        // character by character.
        if (afterTime && format.mid(i, 6) == QLatin1String("+09:00")) {
            out += utcOffset(when);
            i += 6;
            afterTime = false;
            continue;
        }
        // run counts the repeats of the letter; used is how many this code consumes, at most 2
        // unless yyyy, dddd or ddd claims more. So "yyy" gives the two-digit year twice, "2424"
        // for 2024.
        qsizetype run = 1;
        while (i + run < n && format[i + run] == c)
            ++run;
        // Characters outside ASCII get code 0 and are copied by the default branch.
        const char code = c.unicode() < 128 ? char(c.unicode()) : 0;
        qsizetype used = std::min<qsizetype>(run, 2);
        bool hour = false, timeCode = false;
        switch (code) {
        case 'y':
            if (run >= 4) {
                out += padded(date.year(), 4);
                used = 4;
            } else {
                out += padded(date.year() % 100, 2);
            }
            break;
        case 'm':
            if (afterHour) {
                out += used == 2 ? padded(time.minute(), 2) : QString::number(time.minute());
                timeCode = true;
            } else {
                out += used == 2 ? padded(date.month(), 2) : QString::number(date.month());
            }
            break;
        case 'd':
            if (run >= 4) {
                out += QString::fromUtf8(kWeekdays[date.dayOfWeek() - 1]);
                used = 4;
            } else if (run == 3) {
                out += QString::fromUtf8(kWeekdays[date.dayOfWeek() - 1]).left(1);
                used = 3;
            } else {
                out += used == 2 ? padded(date.day(), 2) : QString::number(date.day());
            }
            break;
        case 'h':
            out += used == 2 ? padded(time.hour(), 2) : QString::number(time.hour());
            hour = timeCode = true;
            break;
        case 'n':
            out += used == 2 ? padded(time.minute(), 2) : QString::number(time.minute());
            timeCode = true;
            break;
        case 's':
            out += used == 2 ? padded(time.second(), 2) : QString::number(time.second());
            timeCode = true;
            break;
        case 'g':
            // Before the first era the g codes write nothing, and e gives the Western year
            // instead.
            if (era)
                out += used == 2 ? era->name : era->name.left(1);
            break;
        case 'e': {
            int year = era ? era->year : date.year();
            out += used == 2 ? padded(year, 2) : QString::number(year);
            break;
        }
        default:
            // ":" and "/" are the Japanese locale's own separators; everything else is copied.
            out += c;
            i += 1;
            // Separators leave afterHour alone, so "hh:mm" still gives minutes; only ":" keeps
            // afterTime, so in "hh:nn +09:00" the blank makes the offset text plain.
            if (c != QLatin1Char(':'))
                afterTime = false;
            continue;
        }
        i += used;
        // An hour code opens the minutes context and an m code keeps it; any other code closes it,
        // so "hh dd mm" gives the month.
        if (hour)
            afterHour = true;
        else if (code != 'm')
            afterHour = false;
        // Only h, n, s and minute-reading m codes let a following "+09:00" become the offset.
        afterTime = timeCode;
    }
    return out;
}

QStringList defaultDateFormats()
{
    return {
        QStringLiteral("yyyy-mm-dd\"T\"hh:nn:ss+09:00"),
        QStringLiteral("yyyy-mm-dd\"T\"hh:nn+09:00"),
        QStringLiteral("yyyy/mm/dd"),
        QStringLiteral("yyyy/mm/dd hh:nn:ss"),
        QStringLiteral("yyyy\"年\"mm\"月\"dd\"日\""),
        QStringLiteral("yyyy\"年\"mm\"月\"dd\"日\"dddd"),
        QStringLiteral("yyyy\"年\"mm\"月\"dd\"日\" hh\"時\"nn\"分\""),
        QStringLiteral("yyyy\"年\"mm\"月\"dd\"日\" hh\"時\"nn\"分\"ss\"秒\""),
        QStringLiteral("ggee\"年\"mm\"月\"dd\"日\""),
    };
}

namespace {
QString dateFile(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("date.dat"));
}
} // namespace

std::optional<QStringList> loadDateFormats(const QString &dataFolder, QString *error)
{
    const QString path = dateFile(dataFolder);
    // A missing file is not an error; the defaults stand in.
    if (!QFileInfo::exists(path))
        return defaultDateFormats();
    auto lines = readDataLines(path, error);
    if (!lines)
        return std::nullopt;
    QStringList formats;
    for (const auto &line : *lines)
        formats << QString::fromUtf8(line);
    return formats;
}

IoResult saveDateFormats(const QString &dataFolder, const QStringList &formats)
{
    QList<QByteArray> lines;
    for (const auto &format : formats)
        lines << format.toUtf8();
    return writeDataLines(dateFile(dataFolder), lines);
}

} // namespace quillon
