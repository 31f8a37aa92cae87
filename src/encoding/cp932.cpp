#include "encoding/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace quillon {

namespace {

// One whole conversion through a fresh descriptor; nullopt on any invalid or unmappable input.
std::optional<QByteArray> iconvAll(const char *to, const char *from, QByteArrayView in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray out;
    out.resize(in.size() * 2 + 16);
    char *src = const_cast<char *>(in.data());
    size_t srcLeft = size_t(in.size());
    char *dst = out.data();
    size_t dstLeft = size_t(out.size());
    bool ok = true;
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1))
            continue;
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = size_t(out.size() - used);
            continue;
        }
        ok = false; // EILSEQ or EINVAL (cut short)
        break;
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.truncate(dst - out.data());
    return out;
}

} // namespace

std::optional<QByteArray> cp932ToUtf8(QByteArrayView cp932)
{
    return iconvAll("UTF-8", "CP932", cp932);
}

std::optional<QByteArray> utf8ToCp932(QByteArrayView utf8)
{
    if (!isValidUtf8(utf8))
        return std::nullopt;
    return iconvAll("CP932", "UTF-8", utf8);
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int need;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the first continuation byte
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (end - p <= need)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int k = 2; k <= need; ++k)
            if ((p[k] & 0xC0) != 0x80)
                return false;
        p += need + 1;
    }
    return true;
}

} // namespace quillon
