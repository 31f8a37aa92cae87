#include "update/version_rules.h"

#include <QString>

namespace quillon {

VersionCheck checkVersion(QStringView version)
{
    QString digits = version.toString();
    digits.remove(u'.');
    if (digits.size() != 3 && digits.size() != 4)
        return {VersionVerdict::WrongLength, 0};
    int number = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar c = digits.at(i);
        if (c < u'0' || c > u'9')
            return {VersionVerdict::NotNumeric, 0};
        if (i < 3)
            number = number * 10 + (c.unicode() - u'0');
    }
    if (number < LowestUpdatableVersion)
        return {VersionVerdict::TooOld, number};
    return {VersionVerdict::Accepted, number};
}

} // namespace quillon
