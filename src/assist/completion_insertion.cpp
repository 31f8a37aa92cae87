/*
 * Turns the chosen candidate into the text to insert and the number of bytes to delete left of the
 * caret. When typing through, the typed filter is removed, and a leading "<" that is already in
 * the document is dropped. Lists opened by "<" either cut the text at its first end tag, or split
 * the "|" caret mark into indented lines for elements named in the indent list. Inside a Perl or
 * PHP double-quoted string, double quotes are then swapped or escaped as rdoPerlDQinDQ asks.
 */
#include "completion_insertion.h"

namespace quillon {

namespace {

// The lowercase element name at the start of a template: bytes up to the first blank, ">", "/",
// "|" or backslash, with only ASCII letters lowered, so "TABLE border" gives "table".
std::string lowerName(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '>' || c == '/' || c == '|' || c == '\\')
            break;
        out += c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
    return out;
}

} // namespace

PreparedInsertion prepareInsertion(const Candidate &chosen, const InsertionInputs &in)
{
    PreparedInsertion out;
    out.literal = chosen.literal;
    out.text = in.insertCaption ? chosen.caption : chosen.text;
    // Clamping keeps a caret past the text from indexing beyond its end.
    const std::size_t caret = std::min(in.caret, in.text.size());
    std::size_t at = caret;   // where the text goes once the filter is gone
    if (in.typeThrough) {
        // The filter can't take more than the bytes left of the caret: with caret 3 and
        // filterBytes 5, removeBefore is 3 and the text goes in at 0.
        out.removeBefore = std::min(in.filterBytes, caret);
        at = caret - out.removeBefore;
    }
    // The "<" is already in the document: a text that starts with one leaves it out.
    const bool lessThanBefore = at > 0 && in.text[at - 1] == '<';
    if (in.typeThrough && lessThanBefore && out.text.starts_with('<'))
        out.text.erase(0, 1);

    if (in.openedByLessThan) {
        if (in.endTagCut) {
            // With the cut, "<b>|</b>" keeps only "<b>|".
            if (std::size_t end = out.text.find("</"); end != std::string::npos)
                out.text.resize(end);
        } else if (!out.literal && lessThanBefore && out.text.find('|') != std::string::npos) {
            const std::string name = lowerName(out.text.starts_with('<') ? std::string_view(out.text).substr(1) : out.text);
            const std::string key = "|" + name + "|";
            // at - 1 is the "<" itself; walking back to the line start makes lead everything
            // before the "<" on its line.
            std::size_t lineStart = at - 1;
            while (lineStart > 0 && in.text[lineStart - 1] != '\n' && in.text[lineStart - 1] != '\r')
                --lineStart;
            const std::string_view lead = in.text.substr(lineStart, at - 1 - lineStart);
            const bool onlyBlanks = lead.find_first_not_of(" \t") == std::string_view::npos;
            const bool scriptString = (in.mode == DocumentMode::Perl || in.mode == DocumentMode::Php) && in.caretInDoubleQuotedString;
            if (!name.empty() && in.indentElements.find(key) != std::string_view::npos && onlyBlanks && !scriptString) {
                const std::size_t bar = out.text.find('|');
                // Blanks and tabs go through the template as they stand; "\n" is its line break.
                out.text.replace(bar, 1, "\\n" + std::string(lead) + std::string(in.indentStep) + "|\\n" + std::string(lead));
            }
        }
    }
    if ((in.mode == DocumentMode::Perl || in.mode == DocumentMode::Php) && in.caretInDoubleQuotedString) {
        // Only 0 and 1 change the text; any other value, the default 2 included, leaves the quotes
        // as they are.
        if (in.rdoPerlDQinDQ == 0) {
            for (char &c : out.text)
                if (c == '"')
                    c = '\'';
        } else if (in.rdoPerlDQinDQ == 1) {
            std::string escaped;
            for (char c : out.text) {
                if (c == '"')
                    escaped += out.literal ? "\\" : "\\\\";   // a template reads "\\" as one backslash
                escaped += c;
            }
            out.text = std::move(escaped);
        }
    }
    return out;
}

} // namespace quillon
