#include "compiled_writer.h"

#include <cctype>

namespace quillon::dtdc {

namespace {
std::string startTag(const std::string &name)
{
    std::string out = "<";
    for (char c : name)
        out += char(std::tolower(static_cast<unsigned char>(c)));
    return out + ">";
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
        out += "%" + entity.name + ";\t" + entity.value + "\r\n";
    out += end;
    return out;
}

} // namespace quillon::dtdc
