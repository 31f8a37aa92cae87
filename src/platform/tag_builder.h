#pragma once

// Writing attributes and finding elements in markup bytes.
#include <QByteArray>
#include <QByteArrayView>

namespace quillon::TagBuilder {

// The value as it may stand between two `quote` bytes: " written as &quot;, and inside single
// quotes ' written as &#39;.
QByteArray escapedValue(QByteArrayView value, char quote = '"');
// The value in double quotes, with " written as &quot;.
QByteArray quotedValue(QByteArrayView value);
// " name=\"value\"" with a leading blank.
QByteArray attribute(QByteArrayView name, QByteArrayView value);

// Whether `text` at `at` is "<" + name (or "</" + name with `endTag`) followed by a blank, "/",
// ">" or the end: "<th" never matches "<thead>". Names compare without regard to ASCII case.
bool isElementAt(QByteArrayView text, qsizetype at, QByteArrayView name, bool endTag = false);
// The first such tag at or after `from`, or -1.
qsizetype findElement(QByteArrayView text, QByteArrayView name, qsizetype from = 0, bool endTag = false);

} // namespace quillon::TagBuilder
