/*
 * Turns an abbreviation into a Tree in two passes. Reader parses the text into Items whose names,
 * ids, classes, attribute values and texts are Templates of literal and number pieces. Expander
 * then walks those Items, repeating each one, resolving its Templates with the current Counter and
 * choosing implicit names from the parent element. Reader tracks the byte position, the count of
 * parsed items and the open nesting depth, and fails by throwing Failure. Expander throws it too,
 * at the item's position, when too many nodes or steps are made, and parse turns either throw into
 * a ParseError.
 */
#include "abbreviation_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>

namespace quillon::abbreviation {

namespace {

// A text with number marks: literal pieces and "$…" pieces, resolved per repeat.
struct Piece {
    // A literal piece when width is 0, otherwise a number piece whose literal stays empty;
    // addLiteral relies on this to know when to start a new piece.
    std::string literal;
    int width = 0;      // > 0: a number of this many digits at least
    // Counts down to base from the last repeat ("@-") instead of up from the first.
    bool reverse = false;
    // The number given to the first repeat, or to the last when reverse; "@" without digits keeps
    // 1.
    int base = 1;
};
using Template = std::vector<Piece>;

// One "#", "." or "[…]" entry in written order; Id and Class leave name empty, and the Expander
// supplies "id" or "class".
struct AttributeOp {
    enum class Kind { Id, Class, Plain };
    Kind kind = Kind::Plain;
    Template name;
    Template value;
    // False only for a bracketed attribute without "="; "#" and "." always set it, even with an
    // empty value.
    bool hasValue = false;
};

// One parsed element, text or "(…)" group, before repeats are made; a group uses only content,
// children and repeat.
struct Item {
    bool group = false;
    // Byte offset where the item starts, reported when the item or its expansion fails.
    std::size_t position = 0;
    Template name;
    std::vector<AttributeOp> attributes;
    // Set by "{…}" even when empty, so "{}" alone still makes a text node.
    std::optional<Template> text;
    bool selfClosing = false;
    int repeat = 0;                 // 0: not repeated
    std::vector<std::unique_ptr<Item>> content;   // a group's items
    std::vector<std::unique_ptr<Item>> children;  // after ">"
};
using Items = std::vector<std::unique_ptr<Item>>;

// Thrown by both passes and caught only in parse.
struct Failure {
    std::string message;
    std::size_t position;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Characters that end a name, an id or a class.
bool endsToken(char c)
{
    static constexpr std::string_view stops = "#.[]{}()*/+>^\"'=";
    return isBlank(c) || stops.find(c) != std::string_view::npos;
}

// Recursive-descent reader over the whole abbreviation; every method reads from m_pos and leaves
// m_pos past what it consumed.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    Items parseAll()
    {
        Items roots = parseSequence(false);
        if (!atEnd())
            fail("ここには書けない文字です");
        return roots;
    }

private:
    [[noreturn]] void fail(const char *why) { fail(why, m_pos); }
    [[noreturn]] void fail(const char *why, std::size_t at) { throw Failure{why, at}; }

    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }

    // Reads items joined by operators until the end of the text or a ")" that the caller handles.
    // levels is the stack of lists that new items go into: ">" pushes the children of the item
    // just read, and each "^" pops one level but never the top, so surplus "^" are ignored. Items
    // and operators alternate, so "a b" fails at the blank, while a trailing operator as in "a>"
    // is accepted and adds nothing.
    Items parseSequence(bool inGroup)
    {
        Items roots;
        std::vector<Items *> levels{&roots};
        Item *last = nullptr;
        bool expectItem = true;
        while (!atEnd() && peek() != ')') {
            if (expectItem) {
                auto item = parseItem();
                last = item.get();
                levels.back()->push_back(std::move(item));
                expectItem = false;
                continue;
            }
            const char c = peek();
            if (c == '>') {
                // Each ">" counts as one more open level, undone by "^" or at the end of the
                // sequence.
                if (++m_depth > kMaxDepth)
                    fail("入れ子が深すぎます（500 段まで）");
                levels.push_back(&last->children);
                ++m_pos;
            } else if (c == '+') {
                ++m_pos;
            } else if (c == '^') {
                while (peek() == '^') {
                    if (levels.size() > 1) {
                        levels.pop_back();
                        --m_depth;
                    }
                    ++m_pos;
                }
            } else {
                fail("ここには書けない文字です");
            }
            expectItem = true;
        }
        if (!inGroup && peek() == ')')
            fail("ここには書けない文字です");
        // Closes the ">" levels still open, so m_depth returns to its value on entry; "a>b>c"
        // leaves three lists on the stack and subtracts 2.
        m_depth -= int(levels.size()) - 1;
        return roots;
    }

    // Reads one group or element. A group takes "(…)" and an optional repeat only. An element
    // takes a name and then any mix of "#", ".", "[…]", "{…}", "/" and one "*N", in any order.
    std::unique_ptr<Item> parseItem()
    {
        // Every parsed item counts, groups included, so an abbreviation with more than
        // kMaxElements items fails before expansion.
        if (++m_items > kMaxElements)
            fail("要素が多すぎます（10000 個まで）");
        auto item = std::make_unique<Item>();
        item->position = m_pos;
        if (peek() == '(') {
            if (++m_depth > kMaxDepth)
                fail("入れ子が深すぎます（500 段まで）");
            ++m_pos;
            item->group = true;
            item->content = parseSequence(true);
            --m_depth;
            // The inner parseSequence stops at ")" or at the end; only the end reaches this
            // failure, which is reported at the "(".
            if (peek() != ')')
                fail("「(」が閉じていません", item->position);
            ++m_pos;
            parseRepeat(*item);
            return item;
        }
        item->name = readToken();
        // any records whether the item consumed anything. With the test after the loop, an item
        // made only of "*N" or "[]" fails, while ".c" or "{t}" alone is accepted.
        bool any = !item->name.empty();
        for (;;) {
            const char c = peek();
            const std::size_t at = m_pos;
            if (c == '#' || c == '.') {
                ++m_pos;
                AttributeOp op;
                op.kind = c == '#' ? AttributeOp::Kind::Id : AttributeOp::Kind::Class;
                op.value = readToken();
                op.hasValue = true;
                item->attributes.push_back(std::move(op));
            } else if (c == '[') {
                parseAttributes(*item);
            } else if (c == '{') {
                // A second "{…}" on one item is an error, as is a second "*" below; parseRepeat
                // always sets repeat to 1 or more.
                if (item->text)
                    fail("ここには書けない文字です");
                item->text = readText();
            } else if (c == '/') {
                ++m_pos;
                item->selfClosing = true;
            } else if (c == '*') {
                if (item->repeat)
                    fail("ここには書けない文字です");
                parseRepeat(*item);
            } else {
                break;
            }
            any = any || at != m_pos;
        }
        if (!any || (item->name.empty() && item->attributes.empty() && !item->text && !item->selfClosing))
            fail("ここには書けない文字です", item->position);
        return item;
    }

    // Reads "*N" after an item. The count is clamped at each digit, so a long run of digits stays
    // in range. A missing or zero count gives 1, so "li*" and "li*0" both make one li.
    void parseRepeat(Item &item)
    {
        if (peek() != '*')
            return;
        ++m_pos;
        long long count = 0;
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek()))) {
            count = std::min<long long>(count * 10 + (peek() - '0'), 1'000'000'000);
            ++m_pos;
        }
        item.repeat = int(std::max<long long>(count, 1));
    }

    // "$…" at m_pos: the run of "$", then "@", "@-", "@N" or "@-N".
    Piece readNumber()
    {
        Piece p;
        while (peek() == '$') {
            ++p.width;
            ++m_pos;
        }
        if (peek() == '@') {
            ++m_pos;
            if (peek() == '-') {
                p.reverse = true;
                ++m_pos;
            }
            int base = 0;
            bool digits = false;
            while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek()))) {
                // Clamped like the repeat count so the int cannot overflow; "@0" gives base 0,
                // while "@" alone keeps 1.
                base = std::min(base * 10 + (peek() - '0'), 1'000'000);
                digits = true;
                ++m_pos;
            }
            if (digits)
                p.base = base;
        }
        return p;
    }

    // Appends to the last piece when it is a literal, otherwise starts a new literal piece, so
    // "a$b" becomes three pieces: "a", a number, "b".
    static void addLiteral(Template &t, char c)
    {
        if (t.empty() || t.back().width > 0)
            t.push_back(Piece{});
        t.back().literal += c;
    }

    // A name, id or class: up to an operator, a bracket or a blank; "\" takes the next
    // character literally.
    Template readToken()
    {
        Template t;
        while (!atEnd()) {
            const char c = peek();
            // A "\" at the very end has no next character and falls through to be kept as a
            // literal backslash; the text and value readers do the same.
            if (c == '\\' && m_pos + 1 < m_text.size()) {
                addLiteral(t, m_text[m_pos + 1]);
                m_pos += 2;
            } else if (c == '$') {
                t.push_back(readNumber());
            } else if (c == '@') {
                // readNumber reads "@" only as part of a number, so a bare one in a name, id or
                // class fails.
                fail("ここには書けない文字です");
            } else if (endsToken(c)) {
                break;
            } else {
                addLiteral(t, c);
                ++m_pos;
            }
        }
        return t;
    }

    // "{…}": nested braces stay in the text; "\" takes the next character literally.
    Template readText()
    {
        const std::size_t open = m_pos++;
        Template t;
        // depth counts unescaped "{" inside the text so the matching "}" stays literal; "{a{b}c}"
        // gives the text "a{b}c".
        int depth = 0;
        for (;;) {
            if (atEnd())
                fail("「{」が閉じていません", open);
            const char c = peek();
            if (c == '\\' && m_pos + 1 < m_text.size()) {
                addLiteral(t, m_text[m_pos + 1]);
                m_pos += 2;
                continue;
            }
            if (c == '$') {
                t.push_back(readNumber());
                continue;
            }
            if (c == '}' && depth == 0) {
                ++m_pos;
                return t;
            }
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            addLiteral(t, c);
            ++m_pos;
        }
    }

    // A quoted attribute value; "\" takes the next character literally.
    Template readQuoted()
    {
        const std::size_t open = m_pos;
        // Called only with peek() on a quote; only the same quote character closes it, so the
        // other kind may appear inside.
        const char quote = m_text[m_pos++];
        Template t;
        for (;;) {
            if (atEnd())
                fail("引用符が閉じていません", open);
            const char c = peek();
            if (c == quote) {
                ++m_pos;
                return t;
            }
            readValuePart(t, c);
        }
    }

    // One piece of a value at c == peek(): an escaped character, a number, or c itself.
    void readValuePart(Template &t, char c)
    {
        if (c == '\\' && m_pos + 1 < m_text.size()) {
            addLiteral(t, m_text[m_pos + 1]);
            m_pos += 2;
        } else if (c == '$') {
            t.push_back(readNumber());
        } else {
            addLiteral(t, c);
            ++m_pos;
        }
    }

    // Up to a blank or "]"; a quote inside is an error.
    Template readUnquoted()
    {
        Template t;
        while (!atEnd() && !isBlank(peek()) && peek() != ']') {
            const char c = peek();
            // An unquoted value must not contain a quote; [a=x"y] fails here.
            if (c == '"' || c == '\'')
                fail("引用符が閉じていません");
            readValuePart(t, c);
        }
        return t;
    }

    // Reads "[…]" as blank-separated entries, each a name with an optional "=" and value; a
    // missing "]" is reported at the "[".
    void parseAttributes(Item &item)
    {
        const std::size_t open = m_pos++;
        for (;;) {
            while (!atEnd() && isBlank(peek()))
                ++m_pos;
            if (atEnd())
                fail("「[」が閉じていません", open);
            if (peek() == ']') {
                ++m_pos;
                return;
            }
            AttributeOp op;
            while (!atEnd() && !isBlank(peek()) && peek() != '=' && peek() != ']') {
                const char c = peek();
                // Names take numbers but no escapes; a quote or a nested "[" in a name fails.
                if (c == '"' || c == '\'' || c == '[')
                    fail("ここには書けない文字です");
                if (c == '$') {
                    op.name.push_back(readNumber());
                } else {
                    addLiteral(op.name, c);
                    ++m_pos;
                }
            }
            // Reached with an empty name only when an entry starts with "=", as in "[=x]".
            if (op.name.empty())
                fail("属性名がありません");
            if (peek() == '=') {
                ++m_pos;
                op.hasValue = true;
                // "[c=]" reads an empty unquoted value, so hasValue is true and the value is
                // empty.
                op.value = (peek() == '"' || peek() == '\'') ? readQuoted() : readUnquoted();
            }
            item.attributes.push_back(std::move(op));
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    // Items parsed so far, checked against kMaxElements.
    int m_items = 0;
    int m_depth = 0;    // levels of children and groups open at m_pos
};

// The 1-based repeat index and repeat count that number pieces are resolved against; the default
// {1, 1} makes "$" outside any repeat give 1.
struct Counter {
    int index = 1;
    int count = 1;
};

std::string resolve(const Template &t, Counter c)
{
    std::string out;
    for (const Piece &p : t) {
        if (p.width == 0) {
            out += p.literal;
            continue;
        }
        // Forward numbers run up from base, and reversed ones end at base. For "$$@-3" under *3,
        // index 1 gives 3+3-1 = 5, written "05", and index 3 gives "03".
        const long long n = p.reverse ? (long long)p.base + c.count - c.index : (long long)p.base + c.index - 1;
        std::string digits = std::to_string(n);
        // width is a minimum: "$$" writes 7 as "07" and 123 as "123".
        if (int(digits.size()) < p.width)
            digits.insert(0, std::size_t(p.width) - digits.size(), '0');
        out += digits;
    }
    return out;
}

// Makes the nodes of a parsed item list and appends them to out in written order. One Expander
// carries both counters through the whole recursion, so the limits apply to the whole tree.
class Expander {
public:
    void expand(const Items &items, std::string_view parent, Counter counter, std::vector<Node> &out)
    {
        for (const auto &item : items) {
            const int times = item->repeat > 0 ? item->repeat : 1;
            for (int i = 0; i < times; ++i) {
                // A repeated item numbers by its own repeat, and an unrepeated one inherits the
                // counter of the nearest repeated ancestor, so in "li*3>a{$}" each a gets its li's
                // number.
                const Counter c = item->repeat > 0 ? Counter{i + 1, times} : counter;
                // Empty groups make nothing, so repeats are counted apart from what they make.
                if (++m_steps > 10 * kMaxElements)
                    throw Failure{"要素が多すぎます（10000 個まで）", item->position};
                if (item->group) {
                    // Children of a group follow its content, inside the same parent.
                    expand(item->content, parent, c, out);
                    expand(item->children, parent, c, out);
                    continue;
                }
                // Only elements and texts count here, checked before the node's children are made,
                // so an oversized tree fails as soon as the limit is passed.
                if (++m_made > kMaxElements)
                    throw Failure{"要素が多すぎます（10000 個まで）", item->position};
                Node node = makeNode(*item, parent, c);
                // A text node is not an element, so its children take their implicit names from
                // the text's own parent.
                const std::string own = node.isText() ? std::string(parent) : node.name;
                expand(item->children, own, c, node.children);
                out.push_back(std::move(node));
            }
        }
    }

private:
    static Node makeNode(const Item &item, std::string_view parent, Counter c)
    {
        Node node;
        node.name = resolve(item.name, c);
        node.selfClosing = item.selfClosing;
        if (item.text)
            node.text = resolve(*item.text, c);
        for (const AttributeOp &op : item.attributes) {
            const std::string value = resolve(op.value, c);
            const std::string name = op.kind == AttributeOp::Kind::Id ? "id"
                                     : op.kind == AttributeOp::Kind::Class ? "class"
                                                                           : resolve(op.name, c);
            auto same = std::find_if(node.attributes.begin(), node.attributes.end(),
                                     [&](const Attribute &a) { return a.name == name; });
            // A later "#" replaces the value of an attribute already named "id". A later "." joins
            // an existing class with one blank, which is left out when either side is empty. Every
            // other attribute is appended, even when its name repeats.
            if (op.kind == AttributeOp::Kind::Id && same != node.attributes.end()) {
                same->value = value;
                same->hasValue = true;
            } else if (op.kind == AttributeOp::Kind::Class && same != node.attributes.end()) {
                if (!same->value.empty() && !value.empty())
                    same->value += ' ';
                same->value += value;
                same->hasValue = true;
            } else {
                node.attributes.push_back(Attribute{name, value, op.hasValue});
            }
        }
        // Only an item with no name but with attributes or "/" gets an implicit name. With
        // neither, it stays a text node: "{x}" is text, while ".c{x}" is a div holding x at top
        // level.
        if (node.name.empty() && (!node.attributes.empty() || item.selfClosing))
            node.name = implicitName(parent);
        return node;
    }

    int m_made = 0;
    int m_steps = 0;
};

// Lower-cases each byte with std::tolower, for the case-insensitive lookups below.
std::string lower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

bool isInlineElement(std::string_view name)
{
    static constexpr std::array<std::string_view, 39> names = {
        "a", "abbr", "acronym", "applet", "b", "basefont", "bdo", "big", "br", "button", "cite", "code", "del",
        "dfn", "em", "font", "i", "iframe", "img", "input", "ins", "kbd", "label", "map", "object", "q", "s",
        "samp", "select", "small", "span", "strike", "strong", "sub", "sup", "textarea", "tt", "u", "var"};
    // The lookup ignores case, so "SPAN" and "span" both match.
    const std::string key = lower(name);
    return std::find(names.begin(), names.end(), key) != names.end();
}

std::string implicitName(std::string_view parent)
{
    struct Pair {
        std::string_view parent, child;
    };
    static constexpr std::array<Pair, 15> map = {{{"p", "span"}, {"ul", "li"}, {"ol", "li"}, {"table", "tr"},
                                                  {"tr", "td"}, {"tbody", "tr"}, {"thead", "tr"}, {"tfoot", "tr"},
                                                  {"colgroup", "col"}, {"select", "option"}, {"optgroup", "option"},
                                                  {"audio", "source"}, {"video", "source"}, {"object", "param"},
                                                  {"map", "area"}}};
    // The parent is compared in lower case, so "UL" gives "li". An empty parent at top level
    // matches nothing and is not inline, so it gives "div".
    const std::string key = lower(parent);
    for (const Pair &p : map)
        if (p.parent == key)
            return std::string(p.child);
    return isInlineElement(key) ? "span" : "div";
}

std::variant<Tree, ParseError> parse(std::string_view abbreviation)
{
    try {
        Reader reader(abbreviation);
        const Items items = reader.parseAll();
        Tree tree;
        // Expansion starts with no parent and the default counter, writing the top-level nodes
        // into tree.roots.
        Expander().expand(items, {}, Counter{}, tree.roots);
        return tree;
    } catch (const Failure &failure) {
        // Failures from either pass end here with their byte offset, and no partial tree is
        // returned.
        return ParseError(failure.message, failure.position);
    }
}

} // namespace quillon::abbreviation
