// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/fact_grids.h"

namespace reading {

bool crossesTen(const Fact&) { return false; }

FactGrids factGrids(const Reading&, const std::optional<std::string>&) { return {}; }

std::string cellWords(const FactCell&) { return {}; }

} // namespace reading
