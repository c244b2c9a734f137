// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace files {

// A failed file operation, worded from the system's error number as the error box shows it.
class FileError : public std::runtime_error {
  public:
    explicit FileError(int errorNumber);
};

} // namespace files
