#pragma once

// Internal: single-pass decoders and encoders for the file boundary. Each one gives exactly what
// the byte walks followed by the CP932 conversion and the line-end pass give, or declines
// (returns false / nullopt) on input it does not handle, and the caller takes the slow path.
// The fuzz target checks the equality on arbitrary input.
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace quillon::detail {

// Decoders to UTF-8 with every line end written as CR LF.
bool sjisToUtf8CrLf(QByteArrayView bytes, QByteArray &out); // false: not clean CP932
bool eucToUtf8CrLf(QByteArrayView bytes, QByteArray &out);  // false: take EucToSjis + cp932ToUtf8
bool jisToUtf8CrLf(QByteArrayView bytes, QByteArray &out);  // false: take JisToSjis + cp932ToUtf8
std::optional<QByteArray> utf16ToUtf8CrLf(QByteArrayView units, bool bigEndian); // nullopt: not clean

// One pass over possibly-UTF-8 bytes.
struct Utf8Scan {
    bool valid = true;           // well-formed UTF-8 throughout
    bool multiBeforeNul = false; // a multi-byte sequence occurs before the first NUL
    qsizetype loneLineEnds = 0;  // CR not followed by LF, and LF not preceded by CR
};
Utf8Scan scanUtf8(QByteArrayView bytes);
// Every lone CR or LF to CR LF, given their count (shares text when there are none).
QByteArray expandLineEnds(const QByteArray &text, qsizetype loneLineEnds);

// Well-formed UTF-8 with every CR LF replaced by crlfTarget ('\n' or '\r'; 0 keeps them).
// nullopt when text is not well-formed.
std::optional<QByteArray> utf8ConvertCrLf(const QByteArray &text, char crlfTarget);
// Well-formed UTF-8 to UTF-16 with every CR LF replaced by crlfTarget (0 keeps them).
std::optional<QByteArray> utf8ToUtf16CrLf(QByteArrayView text, bool bigEndian, bool withMark, char crlfTarget);

} // namespace quillon::detail
