// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace files {

// Above this the earlier contents are not held in memory to be written back: no report comes
// near it, and a file that large was chosen by mistake.
constexpr std::size_t largestRewrittenFile = 64 * 1024 * 1024;

// Whether a rewrite may go on where the file system cannot promise room for the new contents
// beforehand. Where it can neither promise nor the overwrite can be known to fit, a full disk
// would stop the rewrite part-way.
enum class Room { mayRunOut, mustBePromised };

// Rewrites an open regular file (read and write) with the bytes, keeping everything else about
// it: its links, owner, group, mode, attributes. The earlier contents are read first (EFBIG
// above largestRewrittenFile), and the space the new ones need is reserved where the file system
// allows; if the rewrite fails all the same, the earlier contents are written back. A request
// to end the program waits until the file is whole again. The result is 0 or the error number
// of the failed call.
int rewriteInPlace(int fd, std::string_view bytes, Room room);

} // namespace files
