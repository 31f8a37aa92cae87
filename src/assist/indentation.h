#pragma once

// Indentation of lines and the indent strings of generated markup.
#include "tag_edit.h"

namespace quillon {

// SetIndent: `unit` at the start of the first selected line and after every line break inside the
// selection (not after a final one); the changed block is selected.
TextEdit SetIndent(QByteArrayView text, ByteSpan selection, QByteArrayView unit);
// SetUnIndent: `unit` removed where a selected line starts with it. A first line selected from its
// middle, and the line after a selection that ends with a line break, are left alone. Nullopt
// when no line starts with the unit.
std::optional<TextEdit> SetUnIndent(QByteArrayView text, ByteSpan selection, QByteArrayView unit);

// The leading blanks and tabs of the line holding `position`.
QByteArray GetPresentIndent(QByteArrayView text, qsizetype position);
// One indent step for the indent width of dtd.ini.
QByteArray GetHTMLIndent(int indentWidth);
// n <= 0: -n tabs, else n blanks; and one step more.
QByteArray GetIndentString(int n);
QByteArray GetNextIndentString(int n);
// The current line's leading blanks counted +1 per blank and -1 per tab.
int GetPresentIndentValue(QByteArrayView text, qsizetype position);
// TrimSelText: the selection without its leading and trailing blanks, tabs and line breaks.
ByteSpan TrimSelText(QByteArrayView text, ByteSpan selection);

// The unit the tab indent commands add: a tab, or `tabWidth` blanks with soft tabs.
QByteArray tabIndentUnit(bool softTabs, int tabWidth);

} // namespace quillon
