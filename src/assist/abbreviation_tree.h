#pragma once

// The expanded form of an abbreviation such as "ul>li.item$*3": every repeat made, every number
// put in, every implicit element name chosen. Byte strings throughout (UTF-8, as the document).
#include <string>
#include <vector>

namespace quillon::abbreviation {

// At most this many elements and texts come out of one abbreviation.
inline constexpr int kMaxElements = 10000;
// and at most this many levels of children and groups.
inline constexpr int kMaxDepth = 500;

struct Attribute {
    std::string name;
    std::string value;
    bool hasValue = false;   // "[c]" has none; "[c=]" has an empty one
};

struct Node {
    std::string name;        // empty: a text node
    std::vector<Attribute> attributes;
    std::string text;        // the "{…}" content, before the children
    bool selfClosing = false; // written with "/"
    std::vector<Node> children;

    bool isText() const { return name.empty(); }
};

struct Tree {
    std::vector<Node> roots;
};

} // namespace quillon::abbreviation
