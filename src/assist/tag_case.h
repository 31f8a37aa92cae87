#pragma once

// Changing the letter case inside tags: element and attribute names change, attribute values
// (double-quoted, single-quoted or bare up to a blank or ">") stay as written, and so do
// comments, CDATA sections, the DOCTYPE declaration, "<?…?>" and "<%…%>" blocks and the
// contents of script and style elements. Text outside tags is not touched. One pass.
#include <QByteArray>
#include <QByteArrayView>

namespace quillon {

enum class LetterCase { Keep, Lower, Upper };

// Element names (start and end tags) in `elements`, attribute names in `attributes`.
QByteArray recaseTags(QByteArrayView text, LetterCase elements, LetterCase attributes);

// actLowerCaseTag / actUpperCaseTag on a text.
inline QByteArray lowerCaseTags(QByteArrayView text)
{
    return recaseTags(text, LetterCase::Lower, LetterCase::Lower);
}
inline QByteArray upperCaseTags(QByteArrayView text)
{
    return recaseTags(text, LetterCase::Upper, LetterCase::Upper);
}

// actAmendPaste's text: names in the tag case (lower when `elementLower`, else upper; likewise
// attribute names), line ends made CR LF.
QByteArray amendPastedHtml(QByteArrayView text, bool elementLower, bool attributeLower);

} // namespace quillon
