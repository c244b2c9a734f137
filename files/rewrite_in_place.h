// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace files {

// Above this the part of the earlier contents that a rewrite overwrites is not held in memory
// to be written back: no report comes near it, and a file that large was chosen by mistake.
constexpr std::size_t largestRewrittenFile = 64 * 1024 * 1024;

// Rewrites an open regular file (read and write) with the bytes, keeping everything else about
// it: its links, owner, group, mode, attributes. The earlier bytes that the new ones cover are
// read first (EFBIG when both are above largestRewrittenFile). No byte changes until the room
// for the new ones is certain: reserved, or grown into, on a file system that overwrites where
// the data lies; on one that copies on write, free beyond what the rewrite can take. If the
// rewrite fails all the same, the earlier contents are written back. The result is 0 or the
// error number of the failed call, ENOSPC for a full disk however the file system words it.
int rewriteInPlace(int fd, std::string_view bytes);

// The error, or ENOSPC where the file system has too little room for `needed` more bytes and
// words a full disk otherwise (a FUSE driver's EPERM, a size limit that is not the cause).
int fullDiskAs(int fd, int error, std::size_t needed);

} // namespace files
