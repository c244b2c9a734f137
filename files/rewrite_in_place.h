// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace files {

// Rewrites an open regular file (read and write) with the bytes, keeping everything else about
// it: its links, owner, group, mode. The earlier contents are read first, and the space the new
// ones need is reserved where the file system allows; if the rewrite fails all the same, the
// earlier contents are written back. The result is 0 or the error number of the failed call.
int rewriteInPlace(int fd, std::string_view bytes);

} // namespace files
