#pragma once

// SGML Open (OASIS TR 9401) catalogs: the PUBLIC and SYSTEM entries that map the identifiers of
// external entities to local files. Other entry kinds (SGMLDECL, DTDDECL...) are read and skipped.
#include "dtdc_error.h"

#include <map>
#include <string>
#include <variant>

namespace quillon::dtdc {

class Catalog {
public:
    static std::variant<Catalog, ParseError> parse(const std::string &text, const std::string &file,
                                                   const std::string &baseFolder);

    // The local file for an external identifier: the public identifier wins over the system one.
    // Empty when the catalog names neither.
    std::string resolve(const std::string &publicId, const std::string &systemId) const;

private:
    std::map<std::string, std::string> m_public;
    std::map<std::string, std::string> m_system;
};

// Public identifiers compare with runs of blanks collapsed (ISO 8879 minimum literal rules).
std::string normalizePublicId(const std::string &id);

} // namespace quillon::dtdc
