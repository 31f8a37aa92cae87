#pragma once

// imlFiles: the tab images. Indexes 0 to 9 are the built-in images; registered language i has
// image 10 + i, taken from "<name>.bmp" in the language folder or copied from the generic image.
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

inline constexpr int BuiltInImageCount = 10;
inline constexpr int GenericImageIndex = 3;

// A language's tab image: the picture with every pixel of its bottom-right colour made
// transparent. A null image when the file is missing or unreadable.
QImage LanguageTabImage(const QString &bmpPath);

class FileImageList {
public:
    // The one image list of the main window; the tab bar, the New menu and the recent menu draw
    // from it.
    static FileImageList &imlFiles();

    QImage image(int index) const;
    QIcon icon(int index) const;
    int count() const { return BuiltInImageCount + int(m_languages.size()); }

    // Drops the images beyond the built-in ones and adds one per language, in order.
    void rebuildLanguageImages(const QString &languageFolder, const QStringList &names);

private:
    QList<QImage> m_languages;
};

} // namespace quillon
