/*
 * Writes an expanded Tree as markup in one pass. Writer appends to a single string while walking
 * siblings and children, and it records the caret offset the first time it writes an empty
 * attribute value or an element with no content. blockLayout decides for each sibling list whether
 * it goes on separate lines, and lineAt starts each such line with the base indent plus one indent
 * step per level. RenderStyle supplies the name case, the form of empty elements, the indent and
 * the line end, and it is only read.
 */
#include "abbreviation_render.h"

#include "abbreviation_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace quillon::abbreviation {

namespace {

std::string cased(std::string_view s, NameCase c)
{
    std::string out(s);
    if (c == NameCase::AsWritten)
        return out;
    for (char &ch : out)
        ch = char(c == NameCase::Lower ? std::tolower(static_cast<unsigned char>(ch))
                                       : std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

// A value goes between double quotes, so a quote inside it is written as a reference.
void appendValue(std::string &out, std::string_view value)
{
    for (char c : value) {
        if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
}

class Writer {
public:
    explicit Writer(const RenderStyle &style) : m_style(style) {}

    Rendered run(const Tree &tree)
    {
        writeList(tree.roots, 0);
        // With no empty value or content written, the caret goes after the whole text.
        return Rendered{m_out, m_caret.value_or(m_out.size())};
    }

private:
    bool blockLayout(const std::vector<Node> &nodes) const
    {
        if (!m_style.format)
            return false;
        // A list goes on separate lines only when formatting is on and at least one sibling is an
        // element outside the inline set; texts and inline elements alone stay on one line.
        return std::any_of(nodes.begin(), nodes.end(),
                           [](const Node &n) { return !n.isText() && !isInlineElement(n.name); });
    }

    void lineAt(int level)
    {
        m_out += m_style.newline;
        m_out += m_style.baseIndent;
        for (int i = 0; i < level; ++i)
            m_out += m_style.indent;
    }

    // Keeps only the first candidate, so the caret lands on the earliest empty spot in writing
    // order.
    void markCaret()
    {
        if (!m_caret)
            m_caret = m_out.size();
    }

    // Siblings at `level`; in block layout each after the first starts a line of its own.
    void writeList(const std::vector<Node> &nodes, int level)
    {
        const bool block = blockLayout(nodes);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (block && i > 0)
                lineAt(level);
            write(nodes[i], level);
        }
    }

    void write(const Node &node, int level)
    {
        // A text node writes its text and then its children at the same level, since it adds no
        // tag.
        if (node.isText()) {
            m_out += node.text;
            writeList(node.children, level);
            return;
        }
        const std::string name = cased(node.name, m_style.elementCase);
        m_out += '<';
        m_out += name;
        for (const Attribute &a : node.attributes) {
            const std::string attributeName = cased(a.name, m_style.attributeCase);
            m_out += ' ';
            m_out += attributeName;
            m_out += "=\"";
            // A boolean attribute given without a value repeats its cased name, as in
            // checked="checked". Any other missing or empty value writes "" and offers the caret
            // between the quotes.
            if (!a.hasValue && isBooleanAttribute(a.name))
                m_out += attributeName;
            else if (a.value.empty())
                markCaret();
            else
                appendValue(m_out, a.value);
            m_out += '"';
        }
        // The grammar test gets the name before casing; an empty element that has content or
        // children is still written with an end tag.
        const bool empty = node.selfClosing || (m_style.isEmptyElement && m_style.isEmptyElement(node.name));
        if (empty && node.children.empty() && node.text.empty()) {
            m_out += m_style.xhtml ? " />" : ">";
            return;
        }
        m_out += '>';
        m_out += node.text;
        if (node.children.empty()) {
            if (node.text.empty())
                markCaret();
        } else if (blockLayout(node.children)) {
            // Block children start on a new line one step deeper, and the end tag goes back to
            // this element's level.
            lineAt(level + 1);
            writeList(node.children, level + 1);
            lineAt(level);
        } else {
            // Inline children stay on the tag's line but count one level deeper, so block content
            // nested in them is indented further.
            writeList(node.children, level + 1);
        }
        m_out += "</";
        m_out += name;
        m_out += '>';
    }

    const RenderStyle &m_style;
    std::string m_out;
    std::optional<std::size_t> m_caret;
};

} // namespace

bool isBooleanAttribute(std::string_view name)
{
    static constexpr std::array<std::string_view, 21> names = {
        "contenteditable", "seamless", "async",    "autofocus", "autoplay",       "checked", "controls",
        "defer",           "disabled", "formnovalidate", "hidden", "ismap",    "loop",    "multiple",
        "muted",           "novalidate", "readonly", "required", "reversed", "selected", "typemustmatch"};
    std::string key(name);
    for (char &c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return std::find(names.begin(), names.end(), key) != names.end();
}

Rendered render(const Tree &tree, const RenderStyle &style)
{
    return Writer(style).run(tree);
}

} // namespace quillon::abbreviation
