// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/files_read.h"

#include <algorithm>
#include <sys/stat.h>

namespace companion {

bool isOneOfTheFilesRead(const std::string& path, const reading::Reading& reading) {
    struct stat target {};
    if (stat(path.c_str(), &target) != 0) {
        return false;
    }
    return std::any_of(reading.files.begin(), reading.files.end(), [&](const auto& file) {
        struct stat read {};
        return stat(file.path.c_str(), &read) == 0 && read.st_dev == target.st_dev &&
               read.st_ino == target.st_ino;
    });
}

} // namespace companion
