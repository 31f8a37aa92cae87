#include "encoding/entities.h"

#include "encoding/html_entities.h"

#include <QByteArray>

#include <iterator>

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
    r.text.reserve(utf8.size());
    qsizetype copied = 0; // utf8[copied, i) is still to be copied
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '&')
            continue;
        const QByteArrayView rest = utf8.sliced(i + 1);
        qsizetype length = 0;
        char out[4];
        qsizetype outLength = 0;
        for (const SixEntity &e : Six) {
            if ((flags & e.flag) && rest.startsWith(e.name) && rest.size() > e.name.size() && rest[e.name.size()] == ';') {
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
        if (!length)
            continue;
        r.text.append(utf8.sliced(copied, i - copied));
        r.text.append(out, outLength);
        ++r.changed;
        i += length - 1;
        copied = i + 1;
    }
    r.text.append(utf8.sliced(copied));
    return r;
}

ConvertedText EncodeEntities(QByteArrayView utf8, unsigned flags, const TextRepertoire &repertoire)
{
    ConvertedText r;
    r.text.reserve(utf8.size());
    const auto *const begin = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const end = begin + utf8.size();
    for (const unsigned char *p = begin; p < end;) {
        if (*p < 0x80) {
            const SixEntity *hit = nullptr;
            for (const SixEntity &e : Six)
                if ((flags & e.flag) && e.character == char(*p))
                    hit = &e;
            if (hit) {
                r.text.append('&').append(hit->name).append(';');
                ++r.changed;
            } else {
                r.text.append(char(*p));
            }
            ++p;
            continue;
        }
        char32_t cp = 0;
        const int len = decodeUtf8Char(p, end, cp);
        if (len == 0) { // not UTF-8: copied
            r.text.append(char(*p++));
            continue;
        }
        if (const QByteArrayView name = (flags & EntityNamed) ? HtmlEntityName(cp) : QByteArrayView();
            !name.isEmpty() && !isSixName(name)) {
            r.text.append('&').append(name).append(';');
            ++r.changed;
        } else if ((flags & EntityNumeric) && !isRefusedControl(cp) && !RepertoireHolds(repertoire, cp)) {
            // Controls stay as they are: decoding never reads a reference to one.
            r.text.append("&#").append(QByteArray::number(uint(cp))).append(';');
            ++r.changed;
        } else {
            r.text.append(reinterpret_cast<const char *>(p), len);
        }
        p += len;
    }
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
