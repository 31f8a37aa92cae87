/*
 * Converts between the editor's UTF-8 text and UTF-16 in either byte order, and passes Shift-JIS
 * through the CP932 codec with an optional UTF-8 mark. One template decodes UTF-16: its strict
 * form gives nullopt on an odd byte count or an unpaired surrogate, its lossy form writes U+FFFD
 * there instead. The file helpers read through LoadStringFromFile, skip the first two bytes and
 * convert to CR LF text; writing always prepends a byte order mark and saves through
 * SaveStringToFile.
 */
#include "encoding/unicode_forms.h"

#include "encoding/cp932.h"
#include "encoding/fast_paths.h"

namespace quillon {

namespace {

template <bool Lossy>
std::optional<QByteArray> utf16ToUtf8(QByteArrayView units, bool bigEndian)
{
    const auto *p = reinterpret_cast<const unsigned char *>(units.data());
    const qsizetype count = units.size() / 2;
    if (!Lossy && units.size() % 2)
        return std::nullopt;
    QByteArray out;
    // A unit gives at most three UTF-8 bytes and a surrogate pair's two units give four, so count
    // * 3 plus four bytes for a trailing U+FFFD is enough room.
    out.resize(count * 3 + 4);
    char *o = out.data();
    auto unitAt = [&](qsizetype k) -> char32_t {
        const unsigned char a = p[2 * k], b = p[2 * k + 1];
        return bigEndian ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
    };
    for (qsizetype k = 0; k < count; ++k) {
        char32_t u = unitAt(k);
        if (u < 0x80) {
            *o++ = char(u);
            continue;
        }
        // Only a high surrogate directly followed by a low one forms a character; a lone low or
        // unpaired high half fails or becomes U+FFFD.
        if (u >= 0xD800 && u < 0xE000) {
            const char32_t next = k + 1 < count ? unitAt(k + 1) : 0;
            if (u < 0xDC00 && next >= 0xDC00 && next < 0xE000) {
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and k skips
                // the low half.
                u = 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00);
                ++k;
            } else if (Lossy) {
                u = 0xFFFD;
            } else {
                return std::nullopt;
            }
        }
        o = appendUtf8(o, u);
    }
    if (Lossy && units.size() % 2)
        o = appendUtf8(o, 0xFFFD);
    out.truncate(o - out.data());
    return out;
}

} // namespace

std::optional<QByteArray> Utf16ToUtf8(QByteArrayView units, bool bigEndian)
{
    return utf16ToUtf8<false>(units, bigEndian);
}

QByteArray Utf16ToUtf8Lossy(QByteArrayView units, bool bigEndian)
{
    // The lossy instantiation has no path that returns nullopt, so the dereference always has a
    // value.
    return *utf16ToUtf8<true>(units, bigEndian);
}

std::optional<QByteArray> Utf8ToUtf16(QByteArrayView utf8, bool bigEndian, bool withMark)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const end = p + utf8.size();
    QByteArray out;
    // Each UTF-8 byte yields at most two output bytes (a four-byte sequence gives a four-byte
    // pair), plus two for the mark.
    out.resize(utf8.size() * 2 + 2);
    char *o = out.data();
    auto put = [&](char32_t u) {
        if (bigEndian) {
            *o++ = char(u >> 8);
            *o++ = char(u & 0xFF);
        } else {
            *o++ = char(u & 0xFF);
            *o++ = char(u >> 8);
        }
    };
    if (withMark)
        put(0xFEFF);
    while (p < end) {
        char32_t cp;
        const int len = decodeUtf8Char(p, end, cp);
        // Malformed UTF-8 fails the whole conversion instead of being copied.
        if (len == 0)
            return std::nullopt;
        p += len;
        if (cp >= 0x10000) {
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    out.truncate(o - out.data());
    return out;
}

std::optional<QByteArray> Utf8ToSjis(QByteArrayView utf8, bool withMark)
{
    // The first three bytes are dropped as the mark without being checked; shorter input becomes
    // empty.
    if (withMark)
        utf8 = utf8.size() >= 3 ? utf8.sliced(3) : QByteArrayView();
    return utf8ToCp932(utf8);
}

std::optional<QByteArray> SjisToUtf8(QByteArrayView sjis, bool withMark)
{
    std::optional<QByteArray> utf8 = cp932ToUtf8(sjis);
    if (utf8 && withMark)
        utf8->prepend(Utf8Mark);
    return utf8;
}

namespace {

std::variant<QByteArray, FileError> readUtf16(const QString &path, bool bigEndian)
{
    LoadResult loaded = LoadStringFromFile(path);
    if (auto *error = std::get_if<FileError>(&loaded))
        return *error;
    const QByteArray &bytes = std::get<QByteArray>(loaded);
    // qMin keeps a file shorter than two bytes from being sliced past its end.
    if (auto utf8 = detail::utf16ToUtf8CrLf(QByteArrayView(bytes).sliced(qMin<qsizetype>(2, bytes.size())), bigEndian))
        return *utf8;
    return FileError{path + QStringLiteral("はUTF-16として読めませんでした。")};
}

std::optional<FileError> writeUtf16(const QString &path, QByteArrayView utf8, bool bigEndian)
{
    const std::optional<QByteArray> units = Utf8ToUtf16(utf8, bigEndian, true);
    if (!units)
        return FileError{path + QStringLiteral("に書き込めない不正なバイトがあります。")};
    return SaveStringToFile(path, *units);
}

} // namespace

std::variant<QByteArray, FileError> ReadUtf16LeFile(const QString &path)
{
    return readUtf16(path, false);
}

std::variant<QByteArray, FileError> ReadUtf16BeFile(const QString &path)
{
    return readUtf16(path, true);
}

std::optional<FileError> WriteUtf16LeFile(const QString &path, QByteArrayView utf8)
{
    return writeUtf16(path, utf8, false);
}

std::optional<FileError> WriteUtf16BeFile(const QString &path, QByteArrayView utf8)
{
    return writeUtf16(path, utf8, true);
}

} // namespace quillon
