// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/report_file.h"

#include <string>

namespace companion {

// Whether the path names one of the files read, by any of its names: an export or a sheet
// written there would take the report's place.
bool isOneOfTheFilesRead(const std::string& path, const reading::Reading& reading);

} // namespace companion
