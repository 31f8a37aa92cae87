#include "encoding/cp932.h"

#include "encoding/cp932_tables.h"
#include "encoding/japanese_codes.h"
#include "encoding/jisx0212_tables.h"

#include <iconv.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace quillon {

namespace detail {

namespace {

// One character through iconv; the descriptor is reset first so no state carries over.
bool iconvOne(iconv_t cd, const char *in, size_t inLen, char *out, size_t &outLen)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *src = const_cast<char *>(in);
    char *dst = out;
    size_t srcLeft = inLen;
    size_t dstLeft = outLen;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0)
        return false;
    outLen = size_t(dst - out);
    return true;
}

uint32_t packUtf8(uint16_t unit)
{
    char buf[4] = {};
    char *end = appendUtf8(buf, unit);
    const auto len = uint32_t(end - buf);
    uint32_t v = 0;
    for (uint32_t k = 0; k < len; ++k)
        v |= uint32_t(uint8_t(buf[k])) << (8 * k);
    return v | (len << 24);
}

Cp932Tables *buildTables()
{
    auto *t = static_cast<Cp932Tables *>(std::calloc(1, sizeof(Cp932Tables)));
    if (!t)
        std::abort();
    iconv_t dec = iconv_open("UTF-16LE", "CP932");
    iconv_t enc = iconv_open("CP932", "UTF-16LE");
    if (dec == iconv_t(-1) || enc == iconv_t(-1))
        std::abort(); // glibc without its gconv modules: nothing in this program can work

    // Decoding: every single byte, then every pair after a byte that is not a character by itself.
    for (int b = 0; b < 256; ++b) {
        const char in[1] = {char(b)};
        char out[8];
        size_t outLen = sizeof out;
        if (iconvOne(dec, in, 1, out, outLen) && outLen == 2) {
            const auto unit = uint16_t(uint8_t(out[0]) | (uint8_t(out[1]) << 8));
            t->kind[b] = 0;
            t->unitOfSingle[b] = unit;
            t->single[b] = packUtf8(unit);
            continue;
        }
        t->kind[b] = 2;
        for (int trail = 0; trail < 256; ++trail) {
            const char pin[2] = {char(b), char(trail)};
            outLen = sizeof out;
            if (!iconvOne(dec, pin, 2, out, outLen) || outLen != 2)
                continue;
            const auto unit = uint16_t(uint8_t(out[0]) | (uint8_t(out[1]) << 8));
            if (unit >= 0xD800 && unit < 0xE000)
                continue;
            t->kind[b] = 1;
            t->unitOfPair[b << 8 | trail] = unit;
            t->pair[b << 8 | trail] = packUtf8(unit);
        }
    }

    // Encoding: iconv's code for every BMP character, kept only when it decodes back to it.
    for (uint32_t u = 0; u < 0x10000; ++u) {
        t->encode[u] = Cp932Tables::NoCode;
        t->encodeJis[u] = Cp932Tables::NoCode;
        if (u >= 0xD800 && u < 0xE000)
            continue;
        const char in[2] = {char(u & 0xFF), char(u >> 8)};
        char out[8];
        size_t outLen = sizeof out;
        if (!iconvOne(enc, in, 2, out, outLen))
            continue;
        if (outLen == 1) {
            const auto b = uint8_t(out[0]);
            if (t->kind[b] == 0 && t->unitOfSingle[b] == u)
                t->encode[u] = b;
        } else if (outLen == 2) {
            const auto code = uint16_t(uint8_t(out[0]) << 8 | uint8_t(out[1]));
            if (t->pair[code] >> 24 && t->unitOfPair[code] == u)
                t->encode[u] = code;
        }
    }
    iconv_close(dec);
    iconv_close(enc);

    // The JIS repertoire: iconv's code where JIS can express it, otherwise the first
    // JIS-expressible code that decodes to the same character (an IBM extension's NEC twin).
    for (uint32_t u = 0; u < 0x10000; ++u) {
        const uint16_t code = t->encode[u];
        if (code == Cp932Tables::NoCode)
            continue;
        // Single bytes: ASCII and half-width katakana; CP932's 0x80, 0xA0 and 0xFD-0xFF have no JIS form.
        if (code < 0x80 || (code >= 0xA1 && code <= 0xDF) || (code >= 0x100 && isJisExpressibleLead(code >> 8)))
            t->encodeJis[u] = code;
    }
    for (uint32_t code = 0x8100; code < 0x10000; ++code) {
        if (!isJisExpressibleLead(code >> 8) || !(t->pair[code] >> 24))
            continue;
        const uint16_t u = t->unitOfPair[code];
        if (t->encode[u] != Cp932Tables::NoCode && t->encodeJis[u] == Cp932Tables::NoCode)
            t->encodeJis[u] = uint16_t(code);
    }
    t->encodeJis[0x1B] = Cp932Tables::NoCode; // ESC would switch the JIS reader's mode

    // JIS and EUC-JP files are read as every other reader of them reads JIS X 0208; the CP932
    // twins have no code there of their own.
    std::memcpy(t->pairJis, t->pair, sizeof t->pair);
    for (const JisTwin &twin : JisTwins) {
        t->pairJis[twin.sjis] = packUtf8(twin.jis);
        t->encodeJis[twin.cp932] = Cp932Tables::NoCode;
        t->encodeJis[twin.jis] = twin.sjis;
    }
    return t;
}

} // namespace

const Cp932Tables &cp932Tables()
{
    static const std::unique_ptr<Cp932Tables, void (*)(void *)> tables(buildTables(), std::free);
    return *tables;
}

} // namespace detail

namespace {

constexpr uint64_t HighBits = 0x8080808080808080ull;
constexpr uint64_t LowBits = 0x0101010101010101ull;

inline uint64_t load64(const unsigned char *p)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

inline bool hasByte(uint64_t w, uint8_t b)
{
    const uint64_t x = w ^ (LowBits * b);
    return ((x - LowBits) & ~x & HighBits) != 0;
}

// Writes the packed UTF-8 of a table entry (4 bytes stored, length advanced).
inline char *putPacked(char *o, uint32_t v)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(o, &v, 4);
    } else {
        o[0] = char(v & 0xFF);
        o[1] = char((v >> 8) & 0xFF);
        o[2] = char((v >> 16) & 0xFF);
    }
    return o + (v >> 24);
}

char *appendReference(char *o, char32_t cp)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + cp % 10);
        cp /= 10;
    } while (cp);
    *o++ = '&';
    *o++ = '#';
    while (n)
        *o++ = digits[--n];
    *o++ = ';';
    return o;
}

// What encodeImpl writes: CP932 bytes of the whole repertoire, CP932 bytes of the JIS repertoire
// (for the JIS walk), or EUC-JP bytes.
enum class Target { Cp932, Jis, Euc };

// The NEC row 13 and NEC-selected IBM extension codes: vendor additions to JIS X 0208.
inline bool isVendorCode(uint16_t code)
{
    const unsigned lead = code >> 8;
    return lead == 0x87 || lead == 0xED || lead == 0xEE;
}

template <Target To, bool Convert>
Cp932Encoded encodeImpl(QByteArrayView utf8, UnmappablePolicy policy, char crlfTarget = 0)
{
    constexpr bool Jis = To == Target::Jis;
    const auto &T = detail::cp932Tables();
    const uint16_t *table = To == Target::Cp932 ? T.encode : T.encodeJis;
    const detail::JisX0212Tables *x0212 = To == Target::Euc ? &detail::jisX0212Tables() : nullptr;
    Cp932Encoded result;
    const auto *const begin = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *p = begin;
    const auto *const end = p + utf8.size();
    QByteArray &out = result.bytes;
    // EUC-JP writes a two-byte UTF-8 character of JIS X 0212 (Latin letters) as three bytes.
    out.resize((To == Target::Euc ? utf8.size() + utf8.size() / 2 : utf8.size()) + 16);
    detail::adviseHugePages(out);
    char *o = out.data();
    auto unmappable = [&](qsizetype len, char32_t cp) {
        result.unmappable.append({qsizetype(p - begin), len, cp});
        if (policy == UnmappablePolicy::QuestionMark) {
            *o++ = '?'; // never longer than the bytes it replaces
        } else if (policy == UnmappablePolicy::CharacterReference) {
            const qsizetype used = o - out.data();
            if (used + (end - p) + 16 > out.size()) {
                out.resize(out.size() + out.size() / 2 + 64);
                o = out.data() + used;
            }
            o = appendReference(o, cp == Unmappable::MalformedUtf8 ? char32_t(0xFFFD) : cp);
        }
        p += len;
    };
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (Jis && c == 0x1B) {
                unmappable(1, c);
                continue;
            }
            if (Convert && c == '\r' && end - p >= 2 && p[1] == '\n') {
                *o++ = crlfTarget;
                p += 2;
            } else {
                *o++ = char(c);
                ++p;
            }
            while (end - p >= 8) {
                const uint64_t w = load64(p);
                if ((w & HighBits) || (Jis && hasByte(w, 0x1B)) || (Convert && hasByte(w, '\r')))
                    break;
                std::memcpy(o, p, 8);
                p += 8;
                o += 8;
            }
            continue;
        }
        char32_t cp;
        int len;
        if (c >= 0xE1 && c <= 0xEC && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            cp = char32_t(c & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            len = 3;
        } else {
            len = decodeUtf8Char(p, end, cp);
            if (len == 0) {
                unmappable(1, Unmappable::MalformedUtf8);
                continue;
            }
        }
        const uint16_t code = cp < 0x10000 ? table[cp] : detail::Cp932Tables::NoCode;
        if constexpr (To == Target::Euc) {
            // JIS X 0208 first, then JIS X 0212, which standard readers know, then the vendor rows.
            if (code == detail::Cp932Tables::NoCode || (code >= 0x100 && isVendorCode(code))) {
                const uint16_t x = cp < 0x10000 ? x0212->encode[cp] : detail::JisX0212Tables::NoCode;
                if (x != detail::JisX0212Tables::NoCode) {
                    o[0] = char(0x8F);
                    o[1] = char((x >> 8) | 0x80);
                    o[2] = char((x & 0xFF) | 0x80);
                    o += 3;
                    p += len;
                    continue;
                }
            }
        }
        if (code == detail::Cp932Tables::NoCode) {
            unmappable(len, cp);
            continue;
        }
        if (To == Target::Euc) {
            if (code < 0x100) {
                *o++ = char(0x8E); // a half-width katakana: every other single byte is ASCII
                *o++ = char(code);
            } else {
                unsigned char j1, j2;
                SjisPairToJis(code >> 8, code & 0xFF, j1, j2);
                *o++ = char(j1 | 0x80);
                *o++ = char(j2 | 0x80);
            }
        } else if (code < 0x100) {
            *o++ = char(code);
        } else {
            *o++ = char(code >> 8);
            *o++ = char(code & 0xFF);
        }
        p += len;
    }
    if (!result.unmappable.isEmpty() && policy == UnmappablePolicy::Report) {
        out.clear();
    } else {
        out.truncate(o - out.data());
    }
    return result;
}

} // namespace

int decodeUtf8Char(const unsigned char *p, const unsigned char *end, char32_t &cp)
{
    const unsigned char c = *p;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    int need;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the first continuation byte
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        cp = c & 0x0F;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        cp = c & 0x07;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (end - p <= need || p[1] < lo || p[1] > hi)
        return 0;
    cp = cp << 6 | (p[1] & 0x3F);
    for (int k = 2; k <= need; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        cp = cp << 6 | (p[k] & 0x3F);
    }
    return need + 1;
}

char *appendUtf8(char *o, char32_t cp)
{
    if (cp < 0x80) {
        *o++ = char(cp);
    } else if (cp < 0x800) {
        *o++ = char(0xC0 | (cp >> 6));
        *o++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *o++ = char(0xE0 | (cp >> 12));
        *o++ = char(0x80 | ((cp >> 6) & 0x3F));
        *o++ = char(0x80 | (cp & 0x3F));
    } else {
        *o++ = char(0xF0 | (cp >> 18));
        *o++ = char(0x80 | ((cp >> 12) & 0x3F));
        *o++ = char(0x80 | ((cp >> 6) & 0x3F));
        *o++ = char(0x80 | (cp & 0x3F));
    }
    return o;
}

qsizetype validUtf8Prefix(QByteArrayView bytes)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *p = begin;
    const auto *const end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            while (end - p >= 8 && !(load64(p) & HighBits))
                p += 8;
            continue;
        }
        // Three-byte characters (all of Japanese) checked inline, the rest by the general reader.
        const unsigned char c = *p;
        if (c >= 0xE1 && c <= 0xEC && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            p += 3;
            continue;
        }
        char32_t cp;
        const int len = decodeUtf8Char(p, end, cp);
        if (len == 0)
            break;
        p += len;
    }
    return p - begin;
}

bool isValidUtf8(QByteArrayView bytes)
{
    return validUtf8Prefix(bytes) == bytes.size();
}

std::optional<QByteArray> cp932ToUtf8(QByteArrayView cp932)
{
    return cp932ToUtf8(cp932, Cp932Repertoire::Cp932);
}

std::optional<QByteArray> cp932ToUtf8(QByteArrayView cp932, Cp932Repertoire repertoire)
{
    const auto &T = detail::cp932Tables();
    const uint32_t *const pairs = repertoire == Cp932Repertoire::JisX0208 ? T.pairJis : T.pair;
    const auto *p = reinterpret_cast<const unsigned char *>(cp932.data());
    const auto *const end = p + cp932.size();
    QByteArray out;
    // A half-width katakana byte becomes three; 4 bytes of slack for the packed stores.
    out.resize(cp932.size() * 3 + 8);
    detail::adviseHugePages(out);
    char *o = out.data();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            *o++ = char(c);
            ++p;
            while (end - p >= 8) {
                const uint64_t w = load64(p);
                if (w & HighBits)
                    break;
                std::memcpy(o, p, 8);
                p += 8;
                o += 8;
            }
            continue;
        }
        const uint8_t kind = T.kind[c];
        if (kind == 0) {
            o = putPacked(o, T.single[c]);
            ++p;
        } else if (kind == 1 && end - p >= 2) {
            const uint32_t v = pairs[c << 8 | p[1]];
            if (!(v >> 24))
                return std::nullopt;
            o = putPacked(o, v);
            p += 2;
        } else {
            return std::nullopt;
        }
    }
    out.truncate(o - out.data());
    if (out.capacity() > out.size() + out.size() / 4 + 64)
        out.squeeze();
    return out;
}

Cp932Encoded encodeUtf8ToCp932(QByteArrayView utf8, Cp932Repertoire repertoire, UnmappablePolicy policy)
{
    if (repertoire == Cp932Repertoire::JisX0208)
        return encodeImpl<Target::Jis, false>(utf8, policy);
    return encodeImpl<Target::Cp932, false>(utf8, policy);
}

namespace detail {
Cp932Encoded encodeUtf8ToCp932CrLf(QByteArrayView utf8, Cp932Repertoire repertoire, UnmappablePolicy policy, char crlfTarget)
{
    if (!crlfTarget)
        return encodeUtf8ToCp932(utf8, repertoire, policy);
    if (repertoire == Cp932Repertoire::JisX0208)
        return encodeImpl<Target::Jis, true>(utf8, policy, crlfTarget);
    return encodeImpl<Target::Cp932, true>(utf8, policy, crlfTarget);
}

Cp932Encoded encodeUtf8ToEucJp(QByteArrayView utf8, UnmappablePolicy policy, char crlfTarget)
{
    if (!crlfTarget)
        return encodeImpl<Target::Euc, false>(utf8, policy);
    return encodeImpl<Target::Euc, true>(utf8, policy, crlfTarget);
}
} // namespace detail

std::optional<QByteArray> utf8ToCp932(QByteArrayView utf8)
{
    Cp932Encoded encoded = encodeUtf8ToCp932(utf8);
    if (!encoded.ok())
        return std::nullopt;
    return std::move(encoded.bytes);
}

} // namespace quillon
