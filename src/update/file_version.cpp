#include "update/file_version.h"

#include <QByteArrayMatcher>
#include <QFile>

namespace quillon {

namespace {

constexpr qsizetype MaxValueLength = 64;

} // namespace

QByteArray markerPrefix(QByteArrayView product)
{
    // Put together at run time, so that the updater's own bytes never hold the whole prefix.
    QByteArray prefix("QUILLON-PRODUCTNAME=");
    prefix += product;
    prefix += ';';
    prefix += "QUILLON-FILEVERSION=";
    return prefix;
}

FileVersion findFileVersion(QByteArrayView bytes, QByteArrayView product)
{
    const QByteArray prefix = markerPrefix(product);
    const QByteArrayMatcher matcher(prefix);
    bool malformed = false;
    for (qsizetype at = matcher.indexIn(bytes); at >= 0; at = matcher.indexIn(bytes, at + 1)) {
        const qsizetype start = at + prefix.size();
        qsizetype end = start;
        bool printable = true;
        while (end < bytes.size() && bytes[end] != '\0' && end - start < MaxValueLength) {
            const auto c = static_cast<unsigned char>(bytes[end]);
            printable = printable && c > 0x20 && c < 0x7F;
            ++end;
        }
        if (end == start && end < bytes.size())
            continue; // the prefix alone, as a constant of some program
        if (end >= bytes.size() || bytes[end] != '\0' || !printable) {
            malformed = true;
            continue;
        }
        return {FileVersion::Status::Found, QString::fromLatin1(bytes.sliced(start, end - start)), {}};
    }
    if (malformed)
        return {FileVersion::Status::Unreadable, {}, QStringLiteral("version marker without a valid value")};
    return {FileVersion::Status::NoMarker, {}, {}};
}

FileVersion readFileVersion(const QString &path, QByteArrayView product)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {FileVersion::Status::Unreadable, {}, file.errorString()};
    const qint64 size = file.size();
    if (size == 0)
        return {FileVersion::Status::NoMarker, {}, {}};
    if (const uchar *mapped = file.map(0, size)) {
        const FileVersion found =
            findFileVersion(QByteArrayView(reinterpret_cast<const char *>(mapped), qsizetype(size)), product);
        file.unmap(const_cast<uchar *>(mapped));
        return found;
    }
    // Not mappable (a pipe or a special file system): read it whole.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {FileVersion::Status::Unreadable, {}, file.errorString()};
    return findFileVersion(bytes, product);
}

} // namespace quillon
