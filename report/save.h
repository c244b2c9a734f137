// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace report {

// Writes the lines as the report's text file (Windows-1250, CR LF after every line). A new
// regular file, or one that a new file can stand in for (one link, an owner and group that can be
// given to it, a folder that takes new files, room for both), is written as a file without a name,
// flushed to disk, and only then named, over the old one, and the folder synced; a failure or a
// kill leaves the previous file exactly as it was and nothing else. Any other file the user may
// write is rewritten in place, keeping its links, owner, group and mode, and its earlier contents
// are restored if that fails. A symbolic link is followed and kept. A read-only file is refused.
// Anything else that exists (a device, a pipe) is written directly, without waiting for a reader
// or for room that does not come. Raises no signal; throws FileError.
void save(const std::string& path, const std::vector<std::string>& lines);

} // namespace report
