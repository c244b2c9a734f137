// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/progress.h"

namespace reading {

std::vector<ProgressPoint> progress(const Reading&, const std::string&) { return {}; }

} // namespace reading
