#pragma once

// UTF-16 and UTF-8 file forms for the editor's UTF-8 text.
#include <QByteArray>
#include <QByteArrayView>

#include "encoding/file_io.h"

#include <optional>
#include <variant>

namespace quillon {

// UTF-16 units (no mark) to UTF-8. Every unit is decoded, U+0000 included, so nothing after a
// zero unit is lost. nullopt for an odd byte count or an unpaired surrogate.
std::optional<QByteArray> Utf16ToUtf8(QByteArrayView units, bool bigEndian);
// The same, never failing: an unpaired surrogate or an odd last byte becomes U+FFFD.
QByteArray Utf16ToUtf8Lossy(QByteArrayView units, bool bigEndian);
// Well-formed UTF-8 to UTF-16 units, with the mark (FF FE or FE FF) in front when asked.
// nullopt when utf8 is not well-formed.
std::optional<QByteArray> Utf8ToUtf16(QByteArrayView utf8, bool bigEndian, bool withMark);

// Between Shift-JIS (CP932) bytes and UTF-8 bytes. Utf8ToSjis skips the 3-byte mark when
// withMark is set; SjisToUtf8 puts EF BB BF in front when it is set. nullopt when the input does
// not convert cleanly.
std::optional<QByteArray> Utf8ToSjis(QByteArrayView utf8, bool withMark);
std::optional<QByteArray> SjisToUtf8(QByteArrayView sjis, bool withMark);

// The file forms: the whole file after its 2-byte mark, as UTF-8 with CR LF line ends;
// and the text written as FF FE (FE FF) and its units, atomically. Malformed text or a file
// that is not clean UTF-16 is an error, never silently changed.
std::variant<QByteArray, FileError> ReadUtf16LeFile(const QString &path);
std::variant<QByteArray, FileError> ReadUtf16BeFile(const QString &path);
std::optional<FileError> WriteUtf16LeFile(const QString &path, QByteArrayView utf8);
std::optional<FileError> WriteUtf16BeFile(const QString &path, QByteArrayView utf8);

inline constexpr QByteArrayView Utf8Mark{"\xEF\xBB\xBF", 3};
inline constexpr QByteArrayView Utf16LeMark{"\xFF\xFE", 2};
inline constexpr QByteArrayView Utf16BeMark{"\xFE\xFF", 2};

} // namespace quillon
