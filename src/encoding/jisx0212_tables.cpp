#include "encoding/jisx0212_tables.h"

#include "encoding/cp932.h"

#include <iconv.h>

#include <cstdlib>
#include <memory>

namespace quillon::detail {

namespace {

bool convert(iconv_t cd, const char *in, size_t inLen, char *out, size_t &outLen)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *src = const_cast<char *>(in);
    char *dst = out;
    size_t srcLeft = inLen, dstLeft = outLen;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0)
        return false;
    outLen = size_t(dst - out);
    return true;
}

JisX0212Tables *build()
{
    auto *t = static_cast<JisX0212Tables *>(std::calloc(1, sizeof(JisX0212Tables)));
    if (!t)
        std::abort();
    for (auto &code : t->encode)
        code = JisX0212Tables::NoCode;
    iconv_t dec = iconv_open("UTF-16LE", "EUC-JP");
    iconv_t enc = iconv_open("EUC-JP", "UTF-16LE");
    if (dec == iconv_t(-1) || enc == iconv_t(-1))
        std::abort(); // glibc without its gconv modules: nothing in this program can work
    for (unsigned j1 = 0x21; j1 <= 0x7E; ++j1) {
        for (unsigned j2 = 0x21; j2 <= 0x7E; ++j2) {
            const char in[3] = {char(0x8F), char(j1 | 0x80), char(j2 | 0x80)};
            char unit[8];
            size_t unitLen = sizeof unit;
            if (!convert(dec, in, 3, unit, unitLen) || unitLen != 2)
                continue;
            const auto u = char16_t(uint8_t(unit[0]) | uint8_t(unit[1]) << 8);
            if (u >= 0xD800 && u < 0xE000)
                continue;
            char buf[4] = {};
            const auto len = uint32_t(appendUtf8(buf, u) - buf);
            uint32_t packed = len << 24;
            for (uint32_t k = 0; k < len; ++k)
                packed |= uint32_t(uint8_t(buf[k])) << (8 * k);
            t->decode[j1 << 8 | j2] = packed;
            // Kept for writing only when iconv writes the character back as this very code.
            char back[8];
            size_t backLen = sizeof back;
            if (convert(enc, unit, 2, back, backLen) && backLen == 3 && back[0] == in[0] && back[1] == in[1]
                && back[2] == in[2])
                t->encode[u] = uint16_t(j1 << 8 | j2);
        }
    }
    iconv_close(dec);
    iconv_close(enc);
    return t;
}

} // namespace

const JisX0212Tables &jisX0212Tables()
{
    static const std::unique_ptr<JisX0212Tables, void (*)(void *)> tables(build(), std::free);
    return *tables;
}

} // namespace quillon::detail
