#include "editor/word_at.h"

namespace quillon {

namespace {

bool isContinuationByte(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The character starting at pos and its length; a stray byte is a character of its own.
char32_t decodeAt(std::string_view t, std::size_t pos, std::size_t *length)
{
    const auto b = static_cast<unsigned char>(t[pos]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (pos + n > t.size())
        n = 1;
    for (std::size_t i = 1; i < n; ++i)
        if (!isContinuationByte(static_cast<unsigned char>(t[pos + i])))
            n = 1;
    *length = n;
    if (n == 1)
        return b < 0x80 ? char32_t(b) : char32_t(0xFFFD);
    char32_t c = b & (0xFF >> (n + 1));
    for (std::size_t i = 1; i < n; ++i)
        c = (c << 6) | (static_cast<unsigned char>(t[pos + i]) & 0x3F);
    return c;
}

std::size_t characterStart(std::string_view t, std::size_t pos)
{
    std::size_t start = pos;
    while (start > 0 && pos - start < 3 && isContinuationByte(static_cast<unsigned char>(t[start])))
        --start;
    std::size_t length = 0;
    decodeAt(t, start, &length);
    return start + length > pos ? start : pos;
}

// The prolonged sound mark and the iteration marks join a kana run of either kind.
bool joinsKana(char32_t c)
{
    return c == 0x30FC || c == 0xFF70 || c == 0x309D || c == 0x309E || c == 0x30FD || c == 0x30FE;
}

bool sameWord(WordClass word, char32_t c)
{
    const WordClass k = wordClassOf(c);
    if (k == word)
        return true;
    return joinsKana(c) && (word == WordClass::Hiragana || word == WordClass::Katakana);
}

} // namespace

WordClass wordClassOf(char32_t c)
{
    if (c == ' ' || c == '\t' || c == 0x3000)
        return WordClass::Blank;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'
        || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0xFF10 && c <= 0xFF19)
        || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A))
        return WordClass::LatinOrDigit;
    if (c >= 0x3041 && c <= 0x309F && c != 0x309B && c != 0x309C)
        return WordClass::Hiragana;
    if ((c >= 0x30A1 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F)
        || c == 0x309B || c == 0x309C)
        return WordClass::Katakana;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0x20000 && c <= 0x3FFFF) || c == 0x3005 || c == 0x3006 || c == 0x3007)
        return WordClass::Kanji;
    return WordClass::Other;
}

WordRange wordAt(std::string_view text, std::size_t offset)
{
    if (offset >= text.size() || text[offset] == '\r' || text[offset] == '\n')
        return {offset, offset};
    const std::size_t at = characterStart(text, offset);
    std::size_t length = 0;
    const char32_t c = decodeAt(text, at, &length);
    WordClass word = wordClassOf(c);
    if (joinsKana(c)) {
        // A mark between kana takes the class of the kana before it, else the one after.
        word = WordClass::Katakana;
        if (at > 0) {
            std::size_t l = 0;
            const std::size_t before = characterStart(text, at - 1);
            const WordClass k = wordClassOf(decodeAt(text, before, &l));
            if (k == WordClass::Hiragana)
                word = k;
        }
    }
    if (word == WordClass::Other)
        return {at, at + length};
    std::size_t start = at;
    while (start > 0) {
        const std::size_t prev = characterStart(text, start - 1);
        std::size_t l = 0;
        if (!sameWord(word, decodeAt(text, prev, &l)))
            break;
        start = prev;
    }
    std::size_t end = at + length;
    while (end < text.size()) {
        std::size_t l = 0;
        if (!sameWord(word, decodeAt(text, end, &l)))
            break;
        end += l;
    }
    return {start, end};
}

} // namespace quillon
