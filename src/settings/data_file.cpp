#include "settings/data_file.h"

#include "encoding/cp932.h"
#include "encoding/file_error_text.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quillon {

namespace {

const QByteArrayView Utf8Bom("\xEF\xBB\xBF");
const QByteArrayView Replacement("\xEF\xBF\xBD");

bool isCp932Lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Character by character, so one bad byte costs one U+FFFD instead of the whole field.
void appendCp932Lossy(QByteArray &out, QByteArrayView in)
{
    qsizetype i = 0;
    while (i < in.size()) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        const qsizetype len = (isCp932Lead(c) && i + 1 < in.size()) ? 2 : 1;
        if (std::optional<QByteArray> u = cp932ToUtf8(in.sliced(i, len))) {
            out += *u;
            i += len;
        } else {
            out += Replacement;
            ++i;
        }
    }
}

void appendCp932(QByteArray &out, QByteArrayView stretch)
{
    if (std::optional<QByteArray> u = cp932ToUtf8(stretch)) {
        out += *u;
        return;
    }
    // Line by line first: a damaged line should not slow down or spoil the rest.
    qsizetype start = 0;
    while (start < stretch.size()) {
        qsizetype end = start;
        while (end < stretch.size() && stretch[end] != '\n')
            ++end;
        if (end < stretch.size())
            ++end;
        const QByteArrayView line = stretch.sliced(start, end - start);
        if (std::optional<QByteArray> u = cp932ToUtf8(line))
            out += *u;
        else
            appendCp932Lossy(out, line);
        start = end;
    }
}

template<typename F>
void forEachStretch(QByteArrayView bytes, F &&f)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || isSeparatorByte(bytes[i])) {
            if (!f(bytes.sliced(start, i - start), i < bytes.size() ? bytes[i] : '\0'))
                return;
            start = i + 1;
        }
    }
}

} // namespace

bool isSeparatorByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0xFD;
}

bool isUtf8DataBytes(QByteArrayView bytes)
{
    if (bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(Utf8Bom.size());
    bool valid = true;
    forEachStretch(bytes, [&](QByteArrayView s, char) { return valid = isValidUtf8(s); });
    return valid;
}

QByteArray decodeDataBytes(QByteArrayView bytes)
{
    if (bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(Utf8Bom.size());
    if (isUtf8DataBytes(bytes))
        return bytes.toByteArray();
    QByteArray out;
    out.reserve(bytes.size() * 3 / 2);
    forEachStretch(bytes, [&](QByteArrayView s, char sep) {
        appendCp932(out, s);
        if (sep != '\0')
            out += sep;
        return true;
    });
    return out;
}

QList<QByteArray> splitFields(QByteArrayView bytes, char separator)
{
    QList<QByteArray> fields;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf(separator, start);
        if (end < 0)
            end = bytes.size();
        fields.append(bytes.sliced(start, end - start).toByteArray());
        start = end + 1;
    }
    return fields;
}

QList<QByteArray> splitLines(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.sliced(start, i - start).toByteArray());
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(bytes.sliced(start).toByteArray());
    return lines;
}

QString fieldText(QByteArrayView utf8Field)
{
    return QString::fromUtf8(utf8Field);
}

QByteArray cutUtf8(QByteArrayView utf8, qsizetype maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8.toByteArray();
    qsizetype cut = qMax<qsizetype>(maxBytes, 0);
    // The first byte left out must begin a character, or the character it belongs to goes too.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return utf8.first(cut).toByteArray();
}

QByteArray lineBreaksToFieldSep(QByteArrayView utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r') {
            out += FieldSep;
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += FieldSep;
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray fieldSepToLineBreaks(QByteArrayView utf8)
{
    QByteArray out;
    out.reserve(utf8.size() + 16);
    for (const char c : utf8) {
        if (c == FieldSep)
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

std::optional<QByteArray> readDataFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QByteArray();
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = info.isDir() ? QStringLiteral("%1 を読み込めません: %2")
                                        .arg(path, fileErrorReason(QFileDevice::OpenError, EISDIR))
                                  : withFileErrorReason(QStringLiteral("%1 を読み込めません").arg(path), file);
        return std::nullopt;
    }
    return decodeDataBytes(file.readAll());
}

IoResult writeDataFile(const QString &path, QByteArrayView bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return IoResult::failure(QStringLiteral("%1 を作成できません").arg(info.absolutePath()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return IoResult::failure(withFileErrorReason(QStringLiteral("%1 に書き込めません").arg(path), file));
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString why = withFileErrorReason(QStringLiteral("%1 に書き込めません").arg(path), file);
        file.cancelWriting();
        return IoResult::failure(why);
    }
    if (!file.commit())
        return IoResult::failure(withFileErrorReason(QStringLiteral("%1 に書き込めません").arg(path), file));
    return {};
}

std::optional<QList<QByteArray>> readDataLines(const QString &path, QString *error)
{
    std::optional<QByteArray> bytes = readDataFile(path, error);
    if (!bytes)
        return std::nullopt;
    return splitLines(*bytes);
}

IoResult writeDataLines(const QString &path, const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines) {
        out += l;
        out += "\r\n";
    }
    return writeDataFile(path, out);
}

IoResult removeDataFile(const QString &path)
{
    QFile file(path);
    if (!file.exists() || file.remove())
        return {};
    return IoResult::failure(withFileErrorReason(QStringLiteral("%1 を削除できません").arg(path), file));
}

} // namespace quillon
