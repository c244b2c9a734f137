// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

namespace files {

struct Identity {
    int error = 0;     // of a call that gave no answer at all
    bool same = false; // whether the new file now shows all the old one showed
};

// Gives the new file the owner, group, mode and extended attributes (ACLs among them) of the
// file it is to replace, `old` (an O_PATH descriptor) with `replaced` its status. What the file
// system refuses to take is judged by what it then reports: a file system that keeps no mode or
// owner reports the same for both files, and the new one is as good as the old.
Identity takeIdentity(int fd, int old, const struct stat& replaced);

} // namespace files
