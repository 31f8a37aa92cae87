#include "files/recovery_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <sys/stat.h>

namespace quillon {

namespace {

constexpr QByteArrayView Magic = "QUILLON-RECOVERY 1\n";

QByteArray headerLine(const char *key, const QByteArray &value)
{
    return QByteArray(key) + '=' + value + '\n';
}

} // namespace

QByteArray SerializeRecovery(const RecoveryEntry &e)
{
    // The path is percent-encoded so that no name can add a line to the header.
    QByteArray out(Magic.data(), Magic.size());
    out += headerLine("path", e.path.toUtf8().toPercentEncoding());
    out += headerLine("new", e.isNew ? "1" : "0");
    out += headerLine("encoding", QByteArray::number(e.encodingCode));
    out += headerLine("lineend", QByteArray::number(e.lineEndCode));
    out += headerLine("raw", e.raw ? "1" : "0");
    out += headerLine("caret", QByteArray::number(e.caret));
    out += headerLine("length", QByteArray::number(e.text.size()));
    out += '\n';
    out += e.text;
    return out;
}

std::variant<RecoveryEntry, ParseError> ParseRecovery(const QByteArray &bytes)
{
    if (!bytes.startsWith(Magic))
        return ParseError("not a recovery snapshot", 0);
    RecoveryEntry e;
    qsizetype pos = Magic.size();
    qint64 length = -1;
    bool sawPath = false;
    for (;;) {
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            return ParseError("header not ended", pos);
        const QByteArray line = bytes.mid(pos, end - pos);
        const qsizetype lineStart = pos;
        pos = end + 1;
        if (line.isEmpty())
            break;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            return ParseError("header line without a value", lineStart);
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1);
        bool ok = true;
        if (key == "path") {
            e.path = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
            sawPath = true;
        } else if (key == "new") {
            e.isNew = value == "1";
        } else if (key == "encoding") {
            e.encodingCode = value.toInt(&ok);
        } else if (key == "lineend") {
            e.lineEndCode = value.toInt(&ok);
        } else if (key == "raw") {
            e.raw = value == "1";
        } else if (key == "caret") {
            e.caret = value.toLongLong(&ok);
        } else if (key == "length") {
            length = value.toLongLong(&ok);
        }
        if (!ok)
            return ParseError(QStringLiteral("bad number for ") + QString::fromLatin1(key), lineStart + eq + 1);
    }
    if (!sawPath || e.path.isEmpty())
        return ParseError("no path", pos);
    // A cut file (a crash while the snapshot was written) is refused rather than half restored.
    if (length < 0 || bytes.size() - pos != length)
        return ParseError("text length does not match", pos);
    e.text = bytes.mid(pos);
    return e;
}

bool RecoveryStore::ensureFolder() const
{
    if (!QDir().mkpath(m_folder))
        return false;
    return ::chmod(QFile::encodeName(m_folder).constData(), 0700) == 0;
}

QString RecoveryStore::fileOf(const QString &key) const
{
    return m_folder + u'/' + key + QStringLiteral(".snap");
}

bool RecoveryStore::write(const RecoveryEntry &entry, QString *error) const
{
    if (!ensureFolder()) {
        if (error)
            *error = QStringLiteral("ディレクトリ") + m_folder + QStringLiteral("が作れません。");
        return false;
    }
    const QByteArray bytes = SerializeRecovery(entry);
    QSaveFile file(fileOf(entry.key));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || ::fchmod(file.handle(), 0600) != 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

void RecoveryStore::remove(const QString &key) const
{
    QFile::remove(fileOf(key));
}

QList<RecoveryEntry> RecoveryStore::readAll() const
{
    QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*.snap")}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    QList<RecoveryEntry> entries;
    for (const QFileInfo &info : files) {
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        auto parsed = ParseRecovery(f.readAll());
        if (auto *entry = std::get_if<RecoveryEntry>(&parsed)) {
            entry->key = info.completeBaseName();
            entries.append(std::move(*entry));
        }
    }
    return entries;
}

void RecoveryStore::removeAll() const
{
    for (const QFileInfo &info : QDir(m_folder).entryInfoList({QStringLiteral("*.snap")}, QDir::Files))
        QFile::remove(info.filePath());
}

} // namespace quillon
