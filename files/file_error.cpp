// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.h"

#include <cerrno>
#include <string>

namespace files {

namespace {

// Turns a system error number into the message the user reads; several numbers share one wording,
// and a number without a case stays in the text, so 5 gives "I/O error 5".
std::string messageFor(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return "File not found";
    case ENOTDIR:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EISDIR:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(errorNumber);
    }
}

} // namespace

FileError::FileError(int errorNumber) : std::runtime_error(messageFor(errorNumber)) {}

} // namespace files
