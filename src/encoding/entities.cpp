#include "encoding/entities.h"

#include "encoding/html_entities.h"
#include "encoding/large_buffer.h"

#include <QByteArray>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <iterator>
#include <vector>

namespace quillon {

namespace {

struct SixEntity {
    unsigned flag;
    char character;
    QByteArrayView name; // between "&" and ";"
};

constexpr SixEntity Six[] = {
    {EntityNbsp, ' ', "nbsp"}, {EntityLt, '<', "lt"},     {EntityGt, '>', "gt"},
    {EntityAmp, '&', "amp"},   {EntityQuot, '"', "quot"}, {EntityApos, '\'', "apos"},
};

bool isSixName(QByteArrayView name)
{
    for (const SixEntity &e : Six)
        if (e.name == name)
            return true;
    return false;
}

// The named reference starting at text[i] == '&': its character and length, or 0.
qsizetype namedReference(QByteArrayView text, qsizetype i, char32_t &cp)
{
    qsizetype j = i + 1;
    while (j < text.size() && j - i <= 8 && ((text[j] >= 'a' && text[j] <= 'z') || (text[j] >= 'A' && text[j] <= 'Z')
                                             || (text[j] >= '0' && text[j] <= '9')))
        ++j;
    if (j == i + 1 || j >= text.size() || text[j] != ';')
        return 0;
    const QByteArrayView name = text.sliced(i + 1, j - i - 1);
    if (isSixName(name))
        return 0;
    cp = HtmlEntityCodePoint(name);
    return cp ? j + 1 - i : 0;
}

bool isRefusedControl(char32_t c)
{
    return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

int entityHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The numeric reference starting at text[i] == '&': its code point and length, or 0 when the
// bytes there are not one that may be decoded.
qsizetype numericReference(QByteArrayView text, qsizetype i, char32_t &cp)
{
    qsizetype j = i + 1;
    if (j >= text.size() || text[j] != '#')
        return 0;
    ++j;
    int base = 10;
    if (j < text.size() && (text[j] == 'x' || text[j] == 'X')) {
        base = 16;
        ++j;
    }
    const qsizetype digits = j;
    uint64_t value = 0;
    for (; j < text.size(); ++j) {
        const int d = base == 16 ? entityHexDigit(text[j]) : (text[j] >= '0' && text[j] <= '9' ? text[j] - '0' : -1);
        if (d < 0)
            break;
        value = value * base + d;
        if (value > 0x10FFFF)
            value = 0x110000; // stays out of range however many digits follow
    }
    if (j == digits || j >= text.size() || text[j] != ';')
        return 0;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) || isRefusedControl(char32_t(value)))
        return 0;
    cp = char32_t(value);
    return j + 1 - i;
}

} // namespace

ConvertedText DecodeEntities(QByteArrayView utf8, unsigned flags)
{
    ConvertedText r;
    // A reference is never shorter than what it decodes to ("&lt;" 4 bytes for 1, "&#x800;" 7 for
    // 3, "&#65536;" 8 for 4, the shortest names 4 bytes for at most 3), so the input's size is room.
    r.text.resize(utf8.size());
    adviseLargeBuffer(r.text);
    char *o = r.text.data();
    const char *const begin = utf8.data();
    const char *const end = begin + utf8.size();
    for (const char *p = begin; p < end;) {
        const auto *amp = static_cast<const char *>(std::memchr(p, '&', size_t(end - p)));
        if (!amp) {
            o = std::copy(p, end, o);
            break;
        }
        o = std::copy(p, amp, o);
        const qsizetype i = amp - begin;
        const QByteArrayView rest = utf8.sliced(i + 1);
        qsizetype length = 0;
        char out[4];
        qsizetype outLength = 0;
        for (const SixEntity &e : Six) {
            if (!rest.isEmpty() && rest[0] == e.name[0] && (flags & e.flag) && rest.startsWith(e.name)
                && rest.size() > e.name.size() && rest[e.name.size()] == ';') {
                length = e.name.size() + 2;
                out[0] = e.character;
                outLength = 1;
                break;
            }
        }
        char32_t cp = 0;
        if (!length && (flags & EntityNamed)) {
            if (const qsizetype n = namedReference(utf8, i, cp)) {
                length = n;
                outLength = appendUtf8(out, cp) - out;
            }
        }
        if (!length && (flags & EntityNumeric)) {
            if (const qsizetype n = numericReference(utf8, i, cp); n) {
                length = n;
                outLength = appendUtf8(out, cp) - out;
            }
        }
        if (!length) {
            *o++ = '&';
            p = amp + 1;
            continue;
        }
        o = std::copy(out, out + outLength, o);
        ++r.changed;
        p = amp + length;
    }
    r.text.truncate(o - r.text.data());
    return r;
}

namespace {

// Output that grows as needed; written through a pointer, not byte by byte through QByteArray.
class Sink {
public:
    explicit Sink(qsizetype reserve) : m_buf(std::max<qsizetype>(reserve, 64), Qt::Uninitialized), m_o(m_buf.data())
    {
        adviseLargeBuffer(m_buf);
    }
    char *room(qsizetype n)
    {
        const qsizetype used = m_o - m_buf.data();
        if (m_buf.size() - used < n) {
            m_buf.resize(std::max(m_buf.size() * 2, used + n));
            adviseLargeBuffer(m_buf);
            m_o = m_buf.data() + used;
        }
        return m_o;
    }
    void put(const char *from, const char *to) { m_o = std::copy(from, to, room(to - from)); }
    void put(QByteArrayView bytes) { put(bytes.data(), bytes.data() + bytes.size()); }
    void put(char c) { *room(1) = c, ++m_o; }
    void advanceTo(char *o) { m_o = o; }
    QByteArray take()
    {
        m_buf.truncate(m_o - m_buf.data());
        if (m_buf.capacity() > 2 * m_buf.size() + 64)
            m_buf.squeeze();
        return std::move(m_buf);
    }

private:
    QByteArray m_buf;
    char *m_o;
};

} // namespace

namespace {

// Per BMP character, what encoding may write for it: an HTML 4 name other than the six's, and
// whether the repertoire lacks it (controls never count: decoding would not read them back).
enum : std::uint8_t { HasName = 1, Unheld = 2 };

const std::vector<std::uint8_t> &encodingKinds(const TextRepertoire &repertoire)
{
    auto build = [](const TextRepertoire &r) {
        std::vector<std::uint8_t> kinds(0x10000, 0);
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            const QByteArrayView name = HtmlEntityName(c);
            if (!name.isEmpty() && !isSixName(name))
                kinds[c] |= HasName;
            if (r && !isRefusedControl(c) && !RepertoireHolds(r, c))
                kinds[c] |= Unheld;
        }
        return kinds;
    };
    // Built on first use of each repertoire only: asking the encoder about the whole BMP takes a while.
    if (!repertoire) {
        static const std::vector<std::uint8_t> none = build(std::nullopt);
        return none;
    }
    if (*repertoire == Cp932Repertoire::Cp932) {
        static const std::vector<std::uint8_t> cp932 = build(Cp932Repertoire::Cp932);
        return cp932;
    }
    static const std::vector<std::uint8_t> jis = build(Cp932Repertoire::JisX0208);
    return jis;
}

} // namespace

ConvertedText EncodeEntities(QByteArrayView utf8, unsigned flags, const TextRepertoire &repertoire)
{
    const SixEntity *sixOf[128] = {};
    for (const SixEntity &e : Six)
        if (flags & e.flag)
            sixOf[int(e.character)] = &e;
    const bool named = flags & EntityNamed;
    const bool numeric = (flags & EntityNumeric) && repertoire;
    const std::vector<std::uint8_t> &kinds = encodingKinds(repertoire);
    const std::uint8_t wanted = (named ? HasName : 0) | (numeric ? Unheld : 0);
    ConvertedText r;
    // At most six bytes for one ("&quot;" for '"'): room for that up front, as untouched room costs
    // no memory.
    Sink out(utf8.size() * 6);
    const auto *const begin = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const end = begin + utf8.size();
    for (const unsigned char *p = begin; p < end;) {
        // A run that stays as written.
        const unsigned char *run = p;
        char32_t cp = 0;
        int len = 0;
        QByteArrayView name;
        while (p < end) {
            if (*p < 0x80) {
                if (sixOf[*p])
                    break;
                ++p;
                continue;
            }
            len = decodeUtf8Char(p, end, cp);
            if (len == 0) { // not UTF-8: copied
                ++p;
                continue;
            }
            if (cp < 0x10000 ? (kinds[cp] & wanted) : numeric) {
                if (cp < 0x10000 && named && (kinds[cp] & HasName))
                    name = HtmlEntityName(cp);
                break;
            }
            p += len;
            len = 0;
        }
        out.put(reinterpret_cast<const char *>(run), reinterpret_cast<const char *>(p));
        if (p >= end)
            break;
        ++r.changed;
        if (*p < 0x80) {
            const SixEntity *e = sixOf[*p];
            char *o = out.room(e->name.size() + 2);
            *o++ = '&';
            o = std::copy(e->name.begin(), e->name.end(), o);
            *o++ = ';';
            out.advanceTo(o);
            ++p;
        } else if (!name.isEmpty()) {
            char *o = out.room(name.size() + 2);
            *o++ = '&';
            o = std::copy(name.begin(), name.end(), o);
            *o++ = ';';
            out.advanceTo(o);
            p += len;
        } else {
            char digits[16];
            const int n = std::snprintf(digits, sizeof digits, "&#%u;", unsigned(cp));
            out.put(digits, digits + n);
            p += len;
        }
    }
    r.text = out.take();
    return r;
}

QByteArrayView SpecialEntityOf(char typed)
{
    static constexpr QByteArrayView Written[] = {"&nbsp;", "&lt;", "&gt;", "&amp;", "&quot;", "&apos;"};
    for (std::size_t i = 0; i < std::size(Six); ++i)
        if (Six[i].character == typed)
            return Written[i];
    return {};
}

qsizetype SpecialEntityBefore(QByteArrayView textBeforeCaret)
{
    if (!textBeforeCaret.endsWith(';'))
        return 0;
    for (const SixEntity &e : Six) {
        const qsizetype length = e.name.size() + 2;
        if (textBeforeCaret.size() >= length && textBeforeCaret[textBeforeCaret.size() - length] == '&'
            && textBeforeCaret.sliced(textBeforeCaret.size() - length + 1, e.name.size()) == e.name)
            return length;
    }
    return 0;
}

} // namespace quillon
