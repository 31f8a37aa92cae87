#pragma once

// Which text around the caret a Zen Coding expansion replaces.
#include <QByteArrayView>
#include <QtGlobal>

namespace quillon {

struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The run of characters that holds the caret, ended by blanks, tabs, line breaks or "<". The end
// of a tag written earlier on the line ends it too: in "<p>em" the run is "em", where "p>em" would
// eat the tag (a ">" inside the tag's quoted values does not count).
TextRange takeAbbreviation(QByteArrayView text, qsizetype caret);

// The same for the built-in expander, whose abbreviations may hold blanks: inside "[…]" (and its
// quoted values) and "{…}" a blank or "<" does not end the run. Read from the start of the line.
TextRange takeBracketedAbbreviation(QByteArrayView text, qsizetype caret);

} // namespace quillon
