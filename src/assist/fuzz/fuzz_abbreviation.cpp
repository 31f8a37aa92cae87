// libFuzzer target: the abbreviation parser and both renderings of what it accepts.
#include "assist/abbreviation_parser.h"
#include "assist/abbreviation_render.h"

#include <cstdlib>

using namespace quillon;
using namespace quillon::abbreviation;

namespace {

// Aborting turns a broken property into a crash that libFuzzer records together with its input.
void check(bool ok)
{
    if (!ok)
        abort();
}

// Counts every node of the forest, children included, so the total can be compared against
// kMaxElements.
int countNodes(const std::vector<Node> &nodes)
{
    int n = 0;
    for (const Node &node : nodes)
        n += 1 + countNodes(node.children);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto parsed = parse(text);
    if (const auto *error = std::get_if<ParseError>(&parsed)) {
        // A rejection must carry a message and a position no further than the end of the input.
        check(!error->message.isEmpty());
        check(error->position >= 0 && std::size_t(error->position) <= size);
        return 0;
    }
    const Tree &tree = std::get<Tree>(parsed);
    check(countNodes(tree.roots) <= kMaxElements);

    RenderStyle plain;
    const Rendered flat = render(tree, plain);
    check(flat.caret <= flat.text.size());

    RenderStyle formatted;
    // The second style turns on formatting, upper-case names, XHTML and a base indent, and treats
    // only "br" as empty so the empty-element path is reached.
    formatted.format = true;
    formatted.elementCase = NameCase::Upper;
    formatted.xhtml = true;
    formatted.baseIndent = "  ";
    formatted.isEmptyElement = [](std::string_view name) { return name == "br"; };
    const Rendered laidOut = render(tree, formatted);
    check(laidOut.caret <= laidOut.text.size());
    return 0;
}
