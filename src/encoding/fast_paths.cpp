#include "encoding/fast_paths.h"

#include "encoding/cp932.h"
#include "encoding/cp932_tables.h"
#include "encoding/japanese_codes.h"
#include "encoding/jisx0212_tables.h"

#include <bit>
#include <cstring>

#include <sys/mman.h>

namespace quillon::detail {

namespace {

constexpr uint64_t L = 0x0101010101010101ull;
constexpr uint64_t H = 0x8080808080808080ull;

inline uint64_t load64(const unsigned char *p)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

inline uint64_t zeroBytes(uint64_t x)
{
    return (x - L) & ~x & H;
}

inline bool hasByte(uint64_t w, uint8_t b)
{
    return zeroBytes(w ^ (L * b)) != 0;
}

// A word of plain ASCII text: no high bit, no CR, no LF (and, for JIS, no ESC).
template <bool CheckEsc>
inline bool plainWord(uint64_t w)
{
    return !(w & H) && !zeroBytes(w ^ (L * 0x0A)) && !zeroBytes(w ^ (L * 0x0D)) && (!CheckEsc || !zeroBytes(w ^ (L * 0x1B)));
}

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

// One ASCII byte at p, with line ends written as CR LF; then a run of plain words.
template <bool CheckEsc>
inline void asciiStep(const unsigned char *&p, const unsigned char *end, char *&o)
{
    const unsigned char c = *p;
    if (c == '\r') {
        o[0] = '\r';
        o[1] = '\n';
        o += 2;
        p += (end - p >= 2 && p[1] == '\n') ? 2 : 1;
    } else if (c == '\n') {
        o[0] = '\r';
        o[1] = '\n';
        o += 2;
        ++p;
    } else {
        *o++ = char(c);
        ++p;
    }
    while (end - p >= 8) {
        const uint64_t w = load64(p);
        if (!plainWord<CheckEsc>(w))
            break;
        std::memcpy(o, p, 8);
        p += 8;
        o += 8;
    }
}

} // namespace

// Large outputs are fresh memory: ask for huge pages, so that filling them takes a few hundred
// page faults instead of tens of thousands (the kernel's "madvise" mode of transparent huge pages).
void adviseHugePages(QByteArray &out)
{
    constexpr uintptr_t Huge = 2u << 20;
    if (out.size() < qsizetype(8 * Huge))
        return;
    const auto begin = (reinterpret_cast<uintptr_t>(out.data()) + Huge - 1) & ~(Huge - 1);
    const auto end = (reinterpret_cast<uintptr_t>(out.data()) + uintptr_t(out.size())) & ~(Huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

namespace {

// 3x the input covers every case: a half-width kana byte and a lone LF grow the most.
inline char *prepare(QByteArray &out, qsizetype inputSize)
{
    out.resize(inputSize * 3 + 16);
    adviseHugePages(out);
    return out.data();
}

inline void finish(QByteArray &out, char *o)
{
    out.truncate(o - out.data());
    if (out.capacity() > out.size() + out.size() / 4 + 64)
        out.squeeze();
}

} // namespace

bool sjisToUtf8CrLf(QByteArrayView bytes, QByteArray &out)
{
    const auto &T = cp932Tables();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    char *o = prepare(out, bytes.size());
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            asciiStep<false>(p, end, o);
            continue;
        }
        const uint8_t kind = T.kind[c];
        if (kind == 0) {
            o = putPacked(o, T.single[c]);
            ++p;
        } else if (kind == 1 && end - p >= 2) {
            const uint32_t v = T.pair[c << 8 | p[1]];
            if (!(v >> 24))
                return false;
            o = putPacked(o, v);
            p += 2;
        } else {
            return false;
        }
    }
    finish(out, o);
    return true;
}

bool eucToUtf8CrLf(QByteArrayView bytes, QByteArray &out)
{
    const auto &T = cp932Tables();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    char *o = prepare(out, bytes.size());
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            asciiStep<false>(p, end, o);
            continue;
        }
        if (end - p < 2)
            return false;
        const unsigned char d = p[1];
        if (c == 0x8E) {
            if (d < 0xA1 || d > 0xDF)
                return false;
            o = putPacked(o, T.single[d]);
        } else if (c == 0x8F) {
            // JIS X 0212: three bytes.
            if (end - p < 3 || d < 0xA1 || d > 0xFE || p[2] < 0xA1 || p[2] > 0xFE)
                return false;
            const uint32_t v = jisX0212Tables().decode[(d & 0x7F) << 8 | (p[2] & 0x7F)];
            if (!(v >> 24))
                return false;
            o = putPacked(o, v);
            ++p;
        } else if (c >= 0xA1 && c <= 0xFE && d >= 0xA1 && d <= 0xFE) {
            unsigned char s1, s2;
            JisPairToSjis(c & 0x7F, d & 0x7F, s1, s2);
            const uint32_t v = T.pairJis[s1 << 8 | s2];
            if (!(v >> 24))
                return false;
            o = putPacked(o, v);
        } else {
            return false;
        }
        p += 2;
    }
    finish(out, o);
    return true;
}

bool jisToUtf8CrLf(QByteArrayView bytes, QByteArray &out)
{
    const auto &T = cp932Tables();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    char *o = prepare(out, bytes.size());
    JisMode mode = JisMode::Ascii;
    while (p < end) {
        const unsigned char c = *p;
        if (c == 0x1B) {
            mode = JisModeAfterEscape(mode, end - p >= 2 ? p[1] : 0, end - p >= 3 ? p[2] : 0);
            p += end - p >= 3 ? 3 : end - p;
            continue;
        }
        if (mode == JisMode::Ascii) {
            if (c >= 0x80)
                return false;
            asciiStep<true>(p, end, o);
            continue;
        }
        if (mode == JisMode::Kana) {
            if (c >= 0x21 && c <= 0x5F) {
                o = putPacked(o, T.single[c | 0x80]);
                ++p;
            } else if (c == '\r' || c == '\n') {
                o[0] = '\r';
                o[1] = '\n';
                o += 2;
                p += (c == '\r' && end - p >= 2 && p[1] == '\n') ? 2 : 1;
            } else if (c < 0x21) {
                *o++ = char(c);
                ++p;
            } else {
                return false;
            }
            continue;
        }
        if (end - p < 2 || c < 0x21 || c > 0x7E || p[1] < 0x21 || p[1] > 0x7E)
            return false;
        unsigned char s1, s2;
        JisPairToSjis(c, p[1], s1, s2);
        const uint32_t v = T.pairJis[s1 << 8 | s2];
        if (!(v >> 24))
            return false;
        o = putPacked(o, v);
        p += 2;
    }
    finish(out, o);
    return true;
}

std::optional<QByteArray> utf16ToUtf8CrLf(QByteArrayView units, bool bigEndian)
{
    if (units.size() % 2)
        return std::nullopt;
    const auto *p = reinterpret_cast<const unsigned char *>(units.data());
    const qsizetype count = units.size() / 2;
    QByteArray out;
    out.resize(count * 3 + 16);
    adviseHugePages(out);
    char *o = out.data();
    const int hi = bigEndian ? 0 : 1, lo = bigEndian ? 1 : 0;
    for (qsizetype k = 0; k < count; ++k) {
        char32_t u = char32_t(p[2 * k + hi]) << 8 | p[2 * k + lo];
        if (u < 0x80) {
            if (u == '\r') {
                o[0] = '\r';
                o[1] = '\n';
                o += 2;
                if (k + 1 < count && p[2 * k + 2 + hi] == 0 && p[2 * k + 2 + lo] == '\n')
                    ++k;
            } else if (u == '\n') {
                o[0] = '\r';
                o[1] = '\n';
                o += 2;
            } else {
                *o++ = char(u);
            }
            continue;
        }
        if (u < 0x800) {
            o[0] = char(0xC0 | (u >> 6));
            o[1] = char(0x80 | (u & 0x3F));
            o += 2;
            continue;
        }
        if (u >= 0xD800 && u < 0xE000) {
            if (u >= 0xDC00 || k + 1 >= count)
                return std::nullopt;
            const char32_t next = char32_t(p[2 * k + 2 + hi]) << 8 | p[2 * k + 2 + lo];
            if (next < 0xDC00 || next >= 0xE000)
                return std::nullopt;
            u = 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00);
            ++k;
            o = appendUtf8(o, u);
            continue;
        }
        o[0] = char(0xE0 | (u >> 12));
        o[1] = char(0x80 | ((u >> 6) & 0x3F));
        o[2] = char(0x80 | (u & 0x3F));
        o += 3;
    }
    finish(out, o);
    return out;
}

Utf8Scan scanUtf8(QByteArrayView bytes)
{
    Utf8Scan s;
    const auto *const begin = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *p = begin;
    const auto *const end = p + bytes.size();
    bool nulSeen = false;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c == '\r') {
                s.loneLineEnds += !(end - p >= 2 && p[1] == '\n');
            } else if (c == '\n') {
                s.loneLineEnds += !(p > begin && p[-1] == '\r');
            } else if (c == 0) {
                nulSeen = true;
            }
            ++p;
            while (end - p >= 8) {
                const uint64_t w = load64(p);
                if (!plainWord<false>(w) || (!nulSeen && !s.multiBeforeNul && zeroBytes(w)))
                    break;
                p += 8;
            }
            continue;
        }
        if (c >= 0xE1 && c <= 0xEC && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            p += 3;
            // Runs of three-byte characters (kana and kanji) in a tight loop.
            while (end - p >= 3 && p[0] >= 0xE1 && p[0] <= 0xEC && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80)
                p += 3;
        } else {
            char32_t cp;
            const int len = decodeUtf8Char(p, end, cp);
            if (len == 0) {
                s.valid = false;
                return s;
            }
            p += len;
        }
        if (!nulSeen)
            s.multiBeforeNul = true;
    }
    return s;
}

QByteArray expandLineEnds(const QByteArray &text, qsizetype loneLineEnds)
{
    if (loneLineEnds == 0)
        return text;
    QByteArray out;
    out.resize(text.size() + loneLineEnds);
    adviseHugePages(out);
    const auto *const p = reinterpret_cast<const unsigned char *>(text.constData());
    const auto *const end = p + text.size();
    char *o = out.data();
    const auto *from = p;
    // The next CR and the next LF, each searched again only once passed (no rescans).
    auto find = [&](const unsigned char *q, unsigned char c) {
        const auto *f = static_cast<const unsigned char *>(std::memchr(q, c, size_t(end - q)));
        return f ? f : end;
    };
    const unsigned char *cr = find(p, '\r');
    const unsigned char *lf = find(p, '\n');
    while (cr < end || lf < end) {
        const unsigned char *next = cr < lf ? cr : lf;
        const bool lone = *next == '\r' ? !(next + 1 < end && next[1] == '\n') : !(next > p && next[-1] == '\r');
        if (lone) {
            std::memcpy(o, from, size_t(next - from));
            o += next - from;
            *o++ = '\r';
            *o++ = '\n';
            from = next + 1;
        }
        if (next == cr)
            cr = find(next + 1, '\r');
        else
            lf = find(next + 1, '\n');
    }
    std::memcpy(o, from, size_t(end - from));
    o += end - from;
    out.truncate(o - out.data());
    return out;
}

std::optional<QByteArray> utf8ConvertCrLf(const QByteArray &text, char target)
{
    if (!target)
        return isValidUtf8(text) ? std::optional<QByteArray>(text) : std::nullopt;
    const auto *p = reinterpret_cast<const unsigned char *>(text.constData());
    const auto *const end = p + text.size();
    QByteArray out;
    out.resize(text.size() + 8);
    adviseHugePages(out);
    char *o = out.data();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c == '\r' && end - p >= 2 && p[1] == '\n') {
                *o++ = target;
                p += 2;
            } else {
                *o++ = char(c);
                ++p;
            }
            while (end - p >= 8) {
                const uint64_t w = load64(p);
                if ((w & H) || hasByte(w, '\r'))
                    break;
                std::memcpy(o, p, 8);
                p += 8;
                o += 8;
            }
            continue;
        }
        int len;
        if (c >= 0xE1 && c <= 0xEC && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            len = 3;
        } else {
            char32_t cp;
            len = decodeUtf8Char(p, end, cp);
            if (len == 0)
                return std::nullopt;
        }
        std::memcpy(o, p, size_t(len));
        o += len;
        p += len;
    }
    out.truncate(o - out.data());
    return out;
}

std::optional<QByteArray> utf8ToUtf16CrLf(QByteArrayView text, bool bigEndian, bool withMark, char target)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    QByteArray out;
    out.resize(text.size() * 2 + 4);
    adviseHugePages(out);
    char *o = out.data();
    auto put = [&](char32_t u) {
        if (bigEndian) {
            o[0] = char(u >> 8);
            o[1] = char(u & 0xFF);
        } else {
            o[0] = char(u & 0xFF);
            o[1] = char(u >> 8);
        }
        o += 2;
    };
    if (withMark)
        put(0xFEFF);
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (target && c == '\r' && end - p >= 2 && p[1] == '\n') {
                put(char32_t(target));
                p += 2;
            } else {
                put(c);
                ++p;
            }
            continue;
        }
        if (c >= 0xE1 && c <= 0xEC && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            put(char32_t(c & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            p += 3;
            continue;
        }
        char32_t cp;
        const int len = decodeUtf8Char(p, end, cp);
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

} // namespace quillon::detail
