#include "files/multimedia_file_type.h"

#include "files/dialog_filter.h"

namespace quillon {

int GetMMFileType(const QString &path, const QString &dialogFilter, const QString &arrowImageExt)
{
    const QString key = ExtensionKey(path);
    auto listed = [&key](const QString &list) {
        QString compact = list.toLower();
        compact.remove(u' ');
        return compact.contains(key);
    };
    if (listed(dialogFilter))
        return OpenClassText;
    if (listed(arrowImageExt))
        return OpenClassImage;
    if (listed(QStringLiteral("*.mid;*.mp3;*.wav;")))
        return OpenClassSound;
    if (key == QLatin1String("*.swf;"))
        return OpenClassFlash;
    if (key == QLatin1String("*.exe;"))
        return OpenClassProgram;
    return OpenClassUnregistered;
}

} // namespace quillon
