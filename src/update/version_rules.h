#pragma once

// The version-number rules of the updater.
#include <QStringView>

namespace quillon {

// The lowest version number that may be updated; 654 and below are refused as too old.
inline constexpr int LowestUpdatableVersion = 655;

enum class VersionVerdict {
    Accepted,
    WrongLength, // not 3 or 4 characters once the dots are removed: possibly not Quillon
    NotNumeric,  // right length, but characters that are not digits: a conversion error
    TooOld,      // 654 or less
};

struct VersionCheck {
    VersionVerdict verdict = VersionVerdict::WrongLength;
    int number = 0; // the version number, for Accepted and TooOld
};

// The version string with every "." removed: 3 characters give the number, 4 give the number of the first
// three (the fourth only has to be a digit); any other length is refused.
VersionCheck checkVersion(QStringView version);

} // namespace quillon
