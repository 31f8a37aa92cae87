/*
 * Turns a DtdModel into one string of five sections in a fixed order. The sections hold the start
 * tags of EMPTY elements, the start tags of elements whose end tag may be omitted, element names
 * one per line, one line per element with its flags, model and attribute fields, and one line per
 * internal parameter entity. Lines end in CRLF.
 */
#include "compiled_writer.h"

#include "dtd_reader.h"

#include <cctype>

namespace quillon::dtdc {

namespace {
// Lowercases each byte, so "BR" becomes "<br>".
std::string startTag(const std::string &name)
{
    std::string out = "<";
    for (char c : name)
        out += char(std::tolower(static_cast<unsigned char>(c)));
    return out + ">";
}
// HTML 3.2 writes "%block)*" inside entity values; the editor's expansion would read ")*" as part
// of the name, so such a reference gets its ";". Everything else of the value stays as written.
std::string closeReferences(const std::string &value)
{
    // Example: "%block)*" becomes "%block;)*". In "%block|%inline" no ";" follows block because
    // '|' is a stop byte, and a name that ends the value gets none either.
    std::string out;
    for (std::size_t i = 0; i < value.size();) {
        if (value[i] == '%' && i + 1 < value.size() && isNameChar(value[i + 1])) {
            std::size_t j = i + 1;
            while (j < value.size() && isNameChar(value[j]))
                ++j;
            out.append(value, i, j - i);
            if (j < value.size() && !isReferenceStop(value[j]))
                out += ';';
            i = j;
        } else {
            out += value[i++];
        }
    }
    return out;
}

} // namespace

std::string writeCompiled(const DtdModel &model)
{
    const char end = '\x01';
    const char sep = '\xFF';
    std::string out;
    for (const auto &e : model.elements)
        if (e.empty)
            out += startTag(e.name);
    out += end;
    for (const auto &e : model.elements)
        if (e.endFlag == 'O')
            out += startTag(e.name);
    out += end;
    for (const auto &e : model.elements)
        out += e.name + "\r\n";
    out += end;
    for (const auto &e : model.elements) {
        // The line reads startFlag, 0xFF, endFlag, 0xFF, model, then one 0xFF before each
        // attribute field, so an element without attributes has exactly two separators.
        out += e.startFlag;
        out += sep;
        out += e.endFlag;
        out += sep;
        out += e.model;
        for (const auto &field : e.attributeFields) {
            out += sep;
            out += field;
        }
        out += "\r\n";
    }
    out += end;
    for (const auto &entity : model.entities)
        out += "%" + entity.name + ";\t" + closeReferences(entity.value) + "\r\n";
    out += end;
    return out;
}

} // namespace quillon::dtdc
