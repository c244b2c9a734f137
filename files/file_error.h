// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/error.h"

namespace files {

// A failed file operation, worded from the system's error number as the error box shows it.
class FileError : public drill::Error {
  public:
    explicit FileError(int errorNumber);
};

} // namespace files
