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
    // BMP code point to CP932 code (a value below 0x100 is one byte); NoCode = cannot hold.
    // encode follows iconv's choice among duplicate codes; encodeJis keeps JIS-expressible codes.
    uint16_t encode[0x10000];
    uint16_t encodeJis[0x10000];
    // The UTF-16 unit each code decodes to (0 for undefined codes except the byte 0x00 itself).
    uint16_t unitOfPair[0x10000];
    uint16_t unitOfSingle[256];
};

const Cp932Tables &cp932Tables();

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

} // namespace quillon::detail
