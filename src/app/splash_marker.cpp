#include "app/splash_marker.h"

#include <QFile>
#include <QFileInfo>

namespace quillon {

namespace {
QString markerPath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("ignore.dat");
}
} // namespace

bool SplashSuppressed(const QString &dataFolder)
{
    return QFileInfo::exists(markerPath(dataFolder));
}

bool ApplySplashMarker(const QString &dataFolder, bool showSplash)
{
    const QString path = markerPath(dataFolder);
    if (showSplash)
        return !QFileInfo::exists(path) || QFile::remove(path);
    if (QFileInfo::exists(path))
        return true;
    QFile marker(path);
    return marker.open(QIODevice::WriteOnly);
}

quint64 FreePhysicalMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    // /proc files report a size of 0, so atEnd() is true before the first read: read them whole.
    for (const QByteArray &line : meminfo.readAll().split('\n')) {
        if (line.startsWith("MemAvailable:")) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            return parts.size() >= 2 ? parts.at(1).toULongLong() * 1024 : 0;
        }
    }
    return 0;
}

QString WithThousandsSeparators(quint64 value)
{
    QString digits = QString::number(value);
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

} // namespace quillon
