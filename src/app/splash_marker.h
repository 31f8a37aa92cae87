#pragma once

#include <QString>

namespace quillon {

// "ignore.dat" in the data folder suppresses the splash window at start-up.
bool SplashSuppressed(const QString &dataFolder);
// Closing the splash/about window: checked shows the splash next time, unchecked suppresses it.
bool ApplySplashMarker(const QString &dataFolder, bool showSplash);

// Free physical memory in bytes (MemAvailable), 0 when unknown.
quint64 FreePhysicalMemory();
// 1234567 -> "1,234,567".
QString WithThousandsSeparators(quint64 value);

} // namespace quillon
