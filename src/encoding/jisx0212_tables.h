#pragma once

// Internal: JIS X 0212 (the supplementary kanji and symbols that EUC-JP writes as 0x8F and two
// bytes), generated once, on first use, from glibc iconv's EUC-JP mapping.
#include <cstdint>

namespace quillon::detail {

struct JisX0212Tables {
    static constexpr uint16_t NoCode = 0xFFFF;
    // UTF-8 of the JIS code (j1 << 8 | j2, both 0x21-0x7E), packed as in Cp932Tables; length 0 = undefined.
    uint32_t decode[0x8000];
    // BMP code point to its JIS X 0212 code, only where iconv's EUC-JP writes it as one
    // (a JIS X 0208 character never gets one here).
    uint16_t encode[0x10000];
};

const JisX0212Tables &jisX0212Tables();

} // namespace quillon::detail
