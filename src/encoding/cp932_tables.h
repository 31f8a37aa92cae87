#pragma once

// Internal: the CP932 tables generated from glibc iconv on first use. Not part of the public API.
#include "encoding/cp932.h"

#include <cstdint>

namespace quillon::detail {

struct Cp932Tables {
    static constexpr uint16_t NoCode = 0xFFFF;
    // Single bytes: kind 0 = a character by itself, 1 = lead byte of a pair, 2 = undefined.
    uint8_t kind[256];
    // UTF-8 of a single byte or a pair (index lead << 8 | trail): bytes in the low 24 bits, first
    // byte lowest, the length in the top byte; length 0 = undefined.
    uint32_t single[256];
    uint32_t pair[0x10000];
    // pair as JIS and EUC-JP files read it: the codes of JisTwins give the JIS X 0208 character.
    uint32_t pairJis[0x10000];
    // BMP code point to CP932 code (a value below 0x100 is one byte); NoCode = cannot hold.
    // encode follows iconv's choice among duplicate codes; encodeJis keeps JIS-expressible codes
    // and gives the codes of JisTwins to their JIS X 0208 characters only.
    uint16_t encode[0x10000];
    uint16_t encodeJis[0x10000];
    // The UTF-16 unit each code decodes to (0 for undefined codes except the byte 0x00 itself).
    uint16_t unitOfPair[0x10000];
    uint16_t unitOfSingle[256];
};

const Cp932Tables &cp932Tables();

// The six JIS X 0208 codes that CP932 maps to other characters than JIS X 0208 does: the
// Shift-JIS code, the character every JIS and EUC-JP reader gives, and the CP932 one.
struct JisTwin {
    uint16_t sjis;
    char16_t jis;
    char16_t cp932;
};
inline constexpr JisTwin JisTwins[6] = {
    {0x8160, u'\u301C', u'\uFF5E'}, // 〜 ～
    {0x8161, u'\u2016', u'\u2225'}, // ‖ ∥
    {0x817C, u'\u2212', u'\uFF0D'}, // − －
    {0x8191, u'\u00A2', u'\uFFE0'}, // ¢ ￠
    {0x8192, u'\u00A3', u'\uFFE1'}, // £ ￡
    {0x81CA, u'\u00AC', u'\uFFE2'}, // ¬ ￢
};

inline bool isJisExpressibleLead(unsigned lead)
{
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
}

// Asks the kernel for transparent huge pages over a large, freshly sized output buffer.
void adviseHugePages(QByteArray &out);

// encodeUtf8ToCp932 that also writes every CR LF of the text as crlfTarget ('\n' or '\r';
// 0 keeps them). Unmappable offsets still refer to the text as given.
Cp932Encoded encodeUtf8ToCp932CrLf(QByteArrayView utf8, Cp932Repertoire repertoire, UnmappablePolicy policy,
                                   char crlfTarget);

// UTF-8 to EUC-JP bytes: the JIS repertoire, and beside it JIS X 0212 (0x8F and two bytes) for
// what JIS X 0208 lacks; a character in both JIS X 0212 and a vendor row (NEC row 13, the
// NEC-selected IBM extensions) takes its JIS X 0212 code. Line ends as encodeUtf8ToCp932CrLf.
Cp932Encoded encodeUtf8ToEucJp(QByteArrayView utf8, UnmappablePolicy policy, char crlfTarget);

} // namespace quillon::detail
