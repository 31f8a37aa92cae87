#pragma once

// Writes a DtdModel in the compiled form the editor loads: five sections, each closed by 0x01.
#include "dtd_model.h"

#include <string>

namespace quillon::dtdc {

std::string writeCompiled(const DtdModel &model);

} // namespace quillon::dtdc
