#pragma once

// The HTML 4 character entities (HTMLlat1, HTMLsymbol, HTMLspecial, and apos), as quillon-dtdc
// generates them from the DTD sources at build time (html_entity_table.cpp in the build tree).
#include <QByteArrayView>

#include <cstddef>

namespace quillon {

struct HtmlEntity {
    const char *name;
    char32_t codePoint;
};

// Sorted by name (byte order).
extern const HtmlEntity HtmlEntityTable[];
extern const std::size_t HtmlEntityCount;

// The character of a name (case-sensitive, without "&" and ";"), or 0.
char32_t HtmlEntityCodePoint(QByteArrayView name);
// The name of a character, or an empty view. A character with two names (none in HTML 4) would
// give the first in table order.
QByteArrayView HtmlEntityName(char32_t codePoint);

} // namespace quillon
