/*
 * Builds the texts of the tag commands from bytes. It strips tags and four references, removes the
 * comment around the caret, and lists comments with their display columns. It also turns CR LF
 * into break tags and chooses list, character reference, ruby and titled start-tag texts. The
 * EditView functions return a TagCommandResult: an edit, a pair to insert, or a notice.
 */
#include "tag_commands.h"

#include "caret_context.h"
#include "indentation.h"
#include "editor/display_width.h"
#include "platform/tag_builder.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace quillon {

namespace {

// These are the action names, without the act prefix, that isCharacterReferenceAction accepts. The
// match is case-sensitive.
constexpr const char *kReferenceNames[] = {"nbsp", "lt", "gt", "quot", "copyright", "reg",
                                           "trade", "spades", "clubs", "hearts", "diams", "amp"};

QByteArrayView withoutAct(QByteArrayView name)
{
    return name.startsWith("act") ? name.sliced(3) : name;
}

bool trimmedSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

QByteArrayView trimmed(QByteArrayView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && trimmedSpace(s[a]))
        ++a;
    while (b > a && trimmedSpace(s[b - 1]))
        --b;
    return s.sliced(a, b - a);
}

} // namespace

QByteArray eraseTags(QByteArrayView text)
{
    // Both passes only shrink the text: each writes into one buffer of the input's size.
    QByteArray plain(text.size(), Qt::Uninitialized);
    char *w = plain.data();
    qsizetype p = 0;
    while (p < text.size()) {
        const qsizetype lt = text.indexOf('<', p);
        const qsizetype gt = lt < 0 ? -1 : text.indexOf('>', lt + 1);
        // A '<' with no '>' after it ends tag stripping. Everything from p on, that '<' included,
        // is copied as text.
        const qsizetype keep = (gt < 0 ? text.size() : lt) - p;
        std::memcpy(w, text.data() + p, std::size_t(keep));
        w += keep;
        if (gt < 0)
            break;
        p = gt + 1;
    }
    // References are decoded in place: the write position never passes the read position.
    const char *const end = w;
    char *r = plain.data();
    w = plain.data();
    struct Reference {
        const char *name;
        std::size_t size;
        char value;
    };
    // Only these four references are decoded, and any other '&' is copied as it is, so "<b>a</b>
    // &amp;&lt;" gives "a &<".
    static constexpr Reference references[] = {{"&nbsp;", 6, ' '}, {"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}};
    while (r < end) {
        const char *amp = static_cast<const char *>(std::memchr(r, '&', std::size_t(end - r)));
        const char *stop = amp ? amp : end;
        std::memmove(w, r, std::size_t(stop - r));
        w += stop - r;
        if (!amp)
            break;
        // r moves past the '&' first, so after an unknown reference the bytes that follow are kept
        // as text.
        r = const_cast<char *>(amp) + 1;
        char value = '&';
        for (const Reference &ref : references) {
            if (std::size_t(end - amp) >= ref.size && std::memcmp(amp, ref.name, ref.size) == 0) {
                value = ref.value;
                r = const_cast<char *>(amp) + ref.size;
                break;
            }
        }
        *w++ = value;
    }
    plain.truncate(w - plain.constData());
    return plain;
}

TagCommandResult actDeleteComment(const EditView &view)
{
    const QByteArrayView text = view.text;
    const qsizetype caret = view.caret;
    // Searching back from caret-1 finds the nearest opener that starts before the caret. The
    // comment counts only if its "-->" ends after the caret, so a caret right after "-->" finds
    // none.
    const qsizetype open = caret > 0 ? text.lastIndexOf("<!--", caret - 1) : -1;
    const qsizetype close = open < 0 ? -1 : text.indexOf("-->", open + 4);
    if (open < 0 || close < 0 || close + 3 <= caret)
        return TagNotice{QString::fromUtf8(kNoCommentFound), true};
    QByteArrayView inner = trimmed(text.sliced(open + 4, close - open - 4));
    // A trailing "//" is removed along with the blanks around it, so "<!-- x //-->" becomes "x".
    // The caret is then placed at the end of the replacement.
    if (inner.endsWith("//"))
        inner = trimmed(inner.chopped(2));
    const QByteArray replacement = inner.toByteArray();
    return TextEdit{open, close + 3 - open, replacement, {open + replacement.size(), 0}};
}

std::vector<CommentEntry> listComments(QByteArrayView text)
{
    std::vector<CommentEntry> entries;
    qsizetype counted = 0;
    qsizetype width = 0;
    for (qsizetype open = text.indexOf("<!--"); open >= 0; open = text.indexOf("<!--", open + 4)) {
        // Only the text since the previous opener is measured, so the widths add up in one pass.
        // width is the display width of all the text before each comment.
        width += qsizetype(displayWidth(std::string_view(text.data() + counted, std::size_t(open - counted))));
        counted = open;
        const qsizetype close = text.indexOf("-->", open + 4);
        // An unclosed comment's text runs to the end of the text.
        const qsizetype end = close < 0 ? text.size() : close;
        entries.push_back({open, width, trimmed(text.sliced(open + 4, end - open - 4)).toByteArray()});
    }
    return entries;
}

QByteArray lineBreaksToBr(QByteArrayView text, QByteArrayView br)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype p = 0;
    for (qsizetype at = text.indexOf("\r\n"); at >= 0; at = text.indexOf("\r\n", at + 2)) {
        out.append(text.sliced(p, at - p));
        out.append(br);
        // p stays at the CR LF, so the break tag goes before each line break and the CR LF itself
        // is kept. A lone LF gets no tag.
        p = at;
    }
    out.append(text.sliced(p));
    return out;
}

QByteArray breakTag(bool xhtml, bool elementLower)
{
    // XHTML takes the self-closing form, whatever the letter case.
    return xhtml ? "<br />" : elementLower ? "<br>" : "<BR>";
}

bool isCharacterReferenceAction(QByteArrayView actionName)
{
    const QByteArrayView name = withoutAct(actionName);
    for (const char *n : kReferenceNames)
        if (name == n)
            return true;
    return false;
}

QByteArray characterReference(QByteArrayView actionName)
{
    QByteArrayView name = withoutAct(actionName);
    if (name == "copyright")
        name = "copy";
    return '&' + name.toByteArray() + ';';
}

TagCommandResult listAction(QByteArrayView actionName, const EditView &view)
{
    const QByteArrayView name = withoutAct(actionName);
    const ByteSpan trimmedSelection = TrimSelText(view.text, {view.selectionStart, view.selectionLength});
    // The element before the trimmed selection, lower-cased, decides whether a whole list or only
    // one more item is inserted. For example, UL after /li adds just an LI pair.
    const std::string previous = [&] {
        std::string s = GetPreELM(std::string_view(view.text.data(), std::size_t(view.text.size())),
                                  std::size_t(trimmedSelection.start));
        for (char &c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }();
    auto pair = [&](const char *before, const char *after) {
        return InsertPair{InsertPair::Via::Tag2, before, after, trimmedSelection};
    };
    if (name == "UL") {
        if (previous == "ul" || previous == "/li")
            return pair("<LI>", "</LI>");
        return pair("<UL>\\n\\d\\i<LI>", "</LI>\\n\\d</UL>");
    }
    if (name == "OL") {
        if (previous == "ol" || previous == "/li" || previous == "li")
            return pair("<LI>", "</LI>");
        return pair("<OL>\\n\\d\\i<LI>", "</LI>\\n\\d</OL>");
    }
    if (name == "DL") {
        if (previous == "dl")
            return pair("<DT>", "</DT>");
        if (previous == "/dt")
            return pair("<DD>", "</DD>");
        // After a closed dd, a new term is started together with an empty description.
        if (previous == "/dd")
            return pair("<DT>", "</DT>\\n\\d<DD></DD>");
        return pair("<DL>\\n\\d\\i<DT>", "</DT>\\n\\d\\i<DD></DD>\\n\\d</DL>");
    }
    if (name == "IndentParagraph")
        return pair("<p style=\"text-indent: 1em;\">", "</p>");
    // Any other action name gives an empty result.
    return {};
}

QByteArray rubyText(QByteArrayView format, QByteArrayView base, QByteArrayView reading, QByteArrayView extra)
{
    QByteArray out;
    out.reserve(format.size() + base.size() + reading.size() + extra.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char code = format[i + 1];
            // Only %k, %h and %s are replaced, by base, reading and extra. Any other % and a final
            // % are copied as they are, so "%k(%h)" with A and b gives "A(b)".
            const QByteArrayView value = code == 'k' ? base : code == 'h' ? reading : code == 's' ? extra : QByteArrayView();
            if (code == 'k' || code == 'h' || code == 's') {
                out.append(value);
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

QByteArray titledStartTag(QByteArrayView element, QByteArrayView title)
{
    return '<' + element.toByteArray() + TagBuilder::attribute("title", title) + '>';
}

} // namespace quillon
