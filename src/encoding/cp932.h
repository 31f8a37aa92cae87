#pragma once

// Code page 932 (glibc iconv "CP932") and UTF-8 at the byte level. These are the only conversions
// between the editor's UTF-8 text and the Japanese code page; data files from older installations
// and Shift-JIS documents go through them.
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace quillon {

// CP932 (glibc iconv "CP932") <-> UTF-8. nullopt when the input does not convert cleanly
// (a byte sequence CP932 does not define, or a character CP932 cannot hold).
std::optional<QByteArray> cp932ToUtf8(QByteArrayView cp932);
std::optional<QByteArray> utf8ToCp932(QByteArrayView utf8);

// Well-formed UTF-8 (RFC 3629: no overlongs, no surrogates, nothing above U+10FFFF).
// NUL bytes are valid. An empty input is valid.
bool isValidUtf8(QByteArrayView bytes);

} // namespace quillon
