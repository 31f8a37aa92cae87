#pragma once

// What the compiler keeps of a DTD: the element declarations in source order with their merged
// attribute lists, and the internal parameter entities in declaration order.
#include <string>
#include <vector>

namespace quillon::dtdc {

struct ElementDecl {
    std::string name;             // expanded, in the case of the source
    char startFlag = '-';         // '-' required, 'O' omissible
    char endFlag = '-';
    std::string model;            // content model without blanks, every reference closed by ";"
    bool empty = false;           // the model expands to EMPTY
    std::vector<std::string> attributeFields;
};

struct EntityDecl {
    std::string name;
    std::string value;            // the literal as written, line breaks as LF
};

struct DtdModel {
    std::vector<ElementDecl> elements;
    // Every declaration of an internal parameter entity in the order read; for a name declared
    // twice the first one, the effective one, comes first.
    std::vector<EntityDecl> entities;
    // The general (character) entities with a literal value, first declaration of each name, in
    // the order read. The compiled form has no place for them; the entity table is made of them.
    std::vector<EntityDecl> generalEntities;
};

} // namespace quillon::dtdc
