#include "windows/file_images.h"

#include <QFileInfo>
#include <QPainter>

namespace quillon {

namespace {

// A coloured square per built-in image with the kind's letter.
struct ImageLook {
    int index;
    QRgb color;
    char letter;
};
constexpr ImageLook Images[] = {
    {1, 0x808080, 'T'}, {2, 0xD04020, 'H'}, {3, 0xA0A0A0, '?'}, {5, 0x2080D0, 'P'},
    {6, 0x2060A0, 'P'}, {7, 0x40A040, 'X'}, {8, 0x8050B0, 'P'}, {9, 0x3090C0, 'C'},
};

QImage drawBuiltIn(int index)
{
    QRgb color = 0x606060;
    char letter = 'L';
    for (const ImageLook &look : Images)
        if (look.index == index) {
            color = look.color;
            letter = look.letter;
        }
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgb(color));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar::fromLatin1(letter)));
    return image;
}

} // namespace

QImage LanguageTabImage(const QString &bmpPath)
{
    if (!QFileInfo(bmpPath).isFile())
        return {};
    QImage image(bmpPath);
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(image.width() - 1, image.height() - 1) & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    return image;
}

FileImageList &FileImageList::imlFiles()
{
    static FileImageList list;
    return list;
}

QImage FileImageList::image(int index) const
{
    const int language = index - BuiltInImageCount;
    if (language >= 0 && language < m_languages.size())
        return m_languages.at(language);
    return drawBuiltIn(index);
}

QIcon FileImageList::icon(int index) const
{
    return QIcon(QPixmap::fromImage(image(index)));
}

void FileImageList::rebuildLanguageImages(const QString &languageFolder, const QStringList &names)
{
    m_languages.clear();
    for (const QString &name : names) {
        const QImage own = LanguageTabImage(languageFolder + name + QStringLiteral(".bmp"));
        m_languages.append(own.isNull() ? drawBuiltIn(GenericImageIndex) : own);
    }
}

} // namespace quillon
