#include "active_grammar.h"

namespace quillon {

void ParseDTD(ActiveGrammar &grammar, const CompiledDtd &dtd)
{
    grammar.emptyElements = dtd.emptyElements;
    grammar.omissibleEnd = dtd.omissibleEnd;
    grammar.elementNames = dtd.elementNames;
    grammar.elementDecls = dtd.elementDecls;
    grammar.entities = EntityTable(dtd.entityLines);
    // Each type knows the HTML 4 or the modular XHTML names; the unknown ones expand to nothing.
    grammar.inlineSet = "|" + lowerAscii(ConvertREX(RepEntity("%inline;|%Inline.mix;", grammar.entities))) + "|";
    grammar.blockSet = "|" + lowerAscii(ConvertREX(RepEntity("%block;|%Block.mix", grammar.entities))) + "|";
}

} // namespace quillon
