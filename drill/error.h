// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace drill {

// An error the user can cause; its message is what the error box shows.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A text that is not a valid 32-bit integer.
class ConvertError : public Error {
  public:
    using Error::Error;
};

// A property set outside what its control accepts.
class RangeError : public Error {
  public:
    using Error::Error;
};

} // namespace drill
