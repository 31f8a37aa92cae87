/*
 * Loads and saves the settings dialog's line-oriented list files in the data folder, one record
 * per line. Every load reads through linesOf, decodes fields with fieldText, and drops records
 * with too few fields or out-of-range values rather than failing. Every save encodes text through
 * field so that no record spills onto a second line, then hands the lines to writeDataLines.
 */
#include "settings/list_files.h"

#include "settings/data_file.h"
#include "settings/settings_store.h"

#include <QFileInfo>

namespace quillon {

namespace {

// The name is appended directly, so dataFolder must already end with a path separator.
QString pathOf(const QString &dataFolder, const char *name)
{
    return dataFolder + QLatin1String(name);
}

QList<QByteArray> linesOf(const QString &dataFolder, const char *name)
{
    // A nullopt from readDataLines becomes an empty list, so a file that cannot be read loads as
    // having no entries.
    return readDataLines(pathOf(dataFolder, name)).value_or(QList<QByteArray>());
}

QByteArray field(const QString &text)
{
    // A field holds no separator of its own: its line breaks would start new records.
    QByteArray utf8 = text.toUtf8();
    // Each CR and LF becomes one space, so "a\r\nb" is stored as "a  b", with two spaces.
    return utf8.replace('\r', ' ').replace('\n', ' ');
}

} // namespace

QList<ImageEditor> loadImageEditors(const QString &dataFolder)
{
    QList<ImageEditor> out;
    for (const QByteArray &line : linesOf(dataFolder, "imageeditor.dat")) {
        // Splits at the first separator only, so the program part keeps any later one; a line with
        // no separator is dropped.
        const qsizetype sep = line.indexOf(FieldSep);
        if (sep < 0)
            continue;
        out.append({fieldText(line.left(sep)), fieldText(line.mid(sep + 1))});
    }
    return out;
}

IoResult saveImageEditors(const QString &dataFolder, const QList<ImageEditor> &editors)
{
    if (editors.isEmpty())
        return removeDataFile(pathOf(dataFolder, "imageeditor.dat"));
    QList<QByteArray> lines;
    for (const ImageEditor &e : editors)
        lines.append(field(e.extensions) + FieldSep + field(e.program));
    return writeDataLines(pathOf(dataFolder, "imageeditor.dat"), lines);
}

QStringList loadPluginPaths(const QString &dataFolder)
{
    QStringList out;
    for (const QByteArray &line : linesOf(dataFolder, "plugin.dat")) {
        // Blank or all-whitespace lines are skipped, but a kept line is decoded untrimmed.
        if (!line.trimmed().isEmpty())
            out.append(fieldText(line));
    }
    return out;
}

IoResult savePluginPaths(const QString &dataFolder, const QStringList &paths)
{
    QList<QByteArray> lines;
    for (const QString &p : paths)
        lines.append(field(p));
    return writeDataLines(pathOf(dataFolder, "plugin.dat"), lines);
}

QList<RegExpEntry> loadRegExpList(const QString &dataFolder)
{
    QList<RegExpEntry> out;
    for (const QByteArray &line : linesOf(dataFolder, "regexp.dat")) {
        if (line.isEmpty())
            continue;
        // Missing fields read as empty through value(), and an unparseable index falls back to 0;
        // fields after the fourth are ignored.
        const QList<QByteArray> f = line.split(FieldSep);
        RegExpEntry e;
        e.imageIndex = int(parseInteger(f.value(0)).value_or(0));
        e.name = fieldText(f.value(1));
        e.description = fieldText(f.value(2));
        e.expression = fieldText(f.value(3));
        out.append(e);
    }
    return out;
}

IoResult saveRegExpList(const QString &dataFolder, const QList<RegExpEntry> &entries)
{
    QList<QByteArray> lines;
    for (const RegExpEntry &e : entries) {
        lines.append(QByteArray::number(e.imageIndex) + FieldSep + field(e.name) + FieldSep + field(e.description)
                     + FieldSep + field(e.expression));
    }
    return writeDataLines(pathOf(dataFolder, "regexp.dat"), lines);
}

bool sampleEditorHidden(const QString &dataFolder)
{
    return QFileInfo::exists(pathOf(dataFolder, "invis.dat"));
}

QList<TreeBranchState> loadSettingTree(const QString &dataFolder, int nodeCount)
{
    QList<TreeBranchState> out;
    for (const QByteArray &line : linesOf(dataFolder, "setting_tree.dat")) {
        // A line is a state digit followed by the index: "112" gives index 12 expanded and "03"
        // gives index 3 collapsed. With nodeCount 10, the first is dropped.
        if (line.size() < 2 || (line[0] != '0' && line[0] != '1'))
            continue;
        const std::optional<qint64> index = parseInteger(line.mid(1));
        if (!index || *index < 0 || *index >= nodeCount)
            continue;
        out.append({int(*index), line[0] == '1'});
    }
    return out;
}

IoResult saveSettingTree(const QString &dataFolder, const QList<TreeBranchState> &branches)
{
    QList<QByteArray> lines;
    for (const TreeBranchState &b : branches)
        lines.append((b.expanded ? "1" : "0") + QByteArray::number(b.index));
    return writeDataLines(pathOf(dataFolder, "setting_tree.dat"), lines);
}

} // namespace quillon
