// quillon-dtdc: compiles one DTD (with its modules, found through a catalog) into the compiled
// form the editor carries as a resource.
//   quillon-dtdc [--xml] [--catalog FILE] [--prelude FILE] DTD OUTPUT
// or writes the character entity table of entity sets, as a C++ source file:
//   quillon-dtdc --entity-table OUTPUT ENTITY-SET...
#include "catalog.h"
#include "compiled_writer.h"
#include "dtd_reader.h"
#include "entity_table_writer.h"

#include <fstream>
#include <iostream>
#include <sstream>

using namespace quillon::dtdc;

namespace {

int entityTable(int argc, char **argv)
{
    if (argc < 4) {
        std::cerr << "usage: quillon-dtdc --entity-table OUTPUT ENTITY-SET...\n";
        return 2;
    }
    std::vector<EntityDecl> entities;
    std::string sources;
    for (int i = 3; i < argc; ++i) {
        auto model = readDtd(argv[i], ReadOptions{});
        if (auto *err = std::get_if<ParseError>(&model)) {
            std::cerr << err->describe() << "\n";
            return 1;
        }
        for (const EntityDecl &e : std::get<DtdModel>(model).generalEntities)
            entities.push_back(e);
        std::string file = argv[i];
        const auto slash = file.rfind('/');
        sources += (sources.empty() ? "" : ", ") + (slash == std::string::npos ? file : file.substr(slash + 1));
    }
    auto table = writeEntityTable(entities, sources);
    if (auto *err = std::get_if<ParseError>(&table)) {
        std::cerr << err->describe() << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << std::get<std::string>(table);
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::string(argv[1]) == "--entity-table")
        return entityTable(argc, argv);
    ReadOptions options;
    std::string catalogFile, input, output;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--xml")
            options.xml = true;
        else if (arg == "--catalog" && i + 1 < argc)
            catalogFile = argv[++i];
        else if (arg == "--prelude" && i + 1 < argc) {
            std::ifstream in(argv[++i], std::ios::binary);
            if (!in) {
                std::cerr << argv[i] << ": cannot read the prelude\n";
                return 1;
            }
            std::ostringstream text;
            text << in.rdbuf();
            options.prelude = text.str();
        }
        else if (input.empty())
            input = arg;
        else if (output.empty())
            output = arg;
        else {
            std::cerr << "usage: quillon-dtdc [--xml] [--catalog FILE] [--prelude FILE] DTD OUTPUT\n";
            return 2;
        }
    }
    if (input.empty() || output.empty()) {
        std::cerr << "usage: quillon-dtdc [--xml] [--catalog FILE] [--prelude FILE] DTD OUTPUT\n";
        return 2;
    }
    Catalog catalog;
    if (!catalogFile.empty()) {
        std::ifstream in(catalogFile, std::ios::binary);
        if (!in) {
            std::cerr << catalogFile << ": cannot read the catalog\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        auto slash = catalogFile.rfind('/');
        std::string folder = slash == std::string::npos ? std::string(".") : catalogFile.substr(0, slash);
        auto parsed = Catalog::parse(text.str(), catalogFile, folder);
        if (auto *err = std::get_if<ParseError>(&parsed)) {
            std::cerr << err->describe() << "\n";
            return 1;
        }
        catalog = std::get<Catalog>(parsed);
        options.catalog = &catalog;
    }
    auto model = readDtd(input, options);
    if (auto *err = std::get_if<ParseError>(&model)) {
        std::cerr << err->describe() << "\n";
        return 1;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << writeCompiled(std::get<DtdModel>(model));
    out.close();
    if (!out) {
        std::cerr << output << ": cannot write\n";
        return 1;
    }
    return 0;
}
