// quillon-dtd: asks the grammar of one document type from the command line, one item per line.
//   quillon-dtd TYPE children ELEMENT | attrs ELEMENT | omission ELEMENT
//                  | entity NAME | expand TEXT | entities | empty | omissible | doctype | names
// TYPE is the action name without "act" (html32, loose, xhtml1strict, wml20, ...).
//   omission ELEMENT  the start- and end-tag flags as the DTD writes them: "- O", "O O", "- -".
//   entity NAME       a parameter entity's value as declared ("inline", "%inline;" alike).
//   expand TEXT       TEXT with every parameter-entity reference expanded, as the editor does.
//   entities          the parameter entities in force, in declaration order.
#include "assist/attribute_triples.h"
#include "assist/document_types.h"
#include "assist/dtd_queries.h"
#include "assist/type_selection.h"

#include <cstdio>
#include <regex>
#include <string>

using namespace quillon;

namespace {

int usage()
{
    std::fputs("usage: quillon-dtd TYPE children ELEMENT | attrs ELEMENT | omission ELEMENT\n"
               "                      | entity NAME | expand TEXT | entities | empty | omissible | doctype | names\n"
               "TYPE:",
               stderr);
    for (const auto &type : documentTypes())
        std::fprintf(stderr, " %s", type.typeName().c_str());
    std::fputs("\n", stderr);
    return 2;
}

void printTags(const std::string &tags)
{
    static const std::regex tag("<([^>]*)>");
    for (auto it = std::sregex_iterator(tags.begin(), tags.end(), tag); it != std::sregex_iterator(); ++it)
        std::printf("%s\n", (*it)[1].str().c_str());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return usage();
    auto position = documentTypePosition(argv[1]);
    if (!position) {
        std::fprintf(stderr, "quillon-dtd: unknown type %s\n", argv[1]);
        return usage();
    }
    ActiveGrammar grammar;
    if (auto error = selectDocumentType(grammar, *position)) {
        std::fprintf(stderr, "quillon-dtd: %s\n", qPrintable(error->message));
        return 1;
    }
    const std::string query = argv[2];
    const bool needsElement = query == "children" || query == "attrs" || query == "omission";
    const bool needsArgument = needsElement || query == "entity" || query == "expand";
    if (needsArgument != (argc == 4))
        return usage();
    if (needsElement && !declarationIndex(grammar, argv[3])) {
        std::fprintf(stderr, "quillon-dtd: %s declares no element %s\n", argv[1], argv[3]);
        return 1;
    }
    if (query == "children") {
        for (const auto &child : allowedChildren(grammar, argv[3], false))
            std::printf("%s\n", child.c_str());
    } else if (query == "attrs") {
        for (const auto &t : attributeTriples(grammar, argv[3]))
            std::printf("%s\t%s\t%s\n", t.name.c_str(), t.type.c_str(), t.defaultValue.c_str());
    } else if (query == "omission") {
        const auto flags = tagOmission(grammar, argv[3]);
        if (!flags) {
            std::fprintf(stderr, "quillon-dtd: the declaration of %s has no omission flags\n", argv[3]);
            return 1;
        }
        std::printf("%c %c\n", flags->startOmissible ? 'O' : '-', flags->endOmissible ? 'O' : '-');
    } else if (query == "entity") {
        const auto value = entityValue(grammar, argv[3]);
        if (!value) {
            std::fprintf(stderr, "quillon-dtd: %s declares no parameter entity %s\n", argv[1], argv[3]);
            return 1;
        }
        std::printf("%s\n", value->c_str());
    } else if (query == "expand") {
        std::printf("%s\n", RepEntity(argv[3], grammar.entities).c_str());
    } else if (query == "entities") {
        for (const auto &name : entityNames(grammar))
            std::printf("%s\n", name.c_str());
    } else if (query == "empty") {
        printTags(grammar.emptyElements);
    } else if (query == "omissible") {
        printTags(grammar.omissibleEnd);
    } else if (query == "doctype") {
        if (!grammar.doctypeLine.empty())
            std::printf("%s\n", grammar.doctypeLine.c_str());
    } else if (query == "names") {
        for (const auto &name : grammar.elementNames)
            std::printf("%s\n", name.c_str());
    } else {
        return usage();
    }
    return 0;
}
