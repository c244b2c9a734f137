// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace files {

// What is written, asked for once the files are open: producing it may need a descriptor (a
// converter that loads its tables), and with none left the system's error for the file itself
// comes first.
using Bytes = std::function<std::string()>;

// Writes the bytes as the file at the path. A new regular file, or one that a new file can stand
// in for (one link, an owner and group that can be given to it, a folder that takes new files
// and lets them go again, room for both), is written as a file without a name, flushed to disk,
// and only then named, over the old one, and the folder synced; a failure or a kill leaves the
// previous file exactly as it was and nothing else, or a hidden copy named from the file's name
// that the next save removes. Any other file the user may write is rewritten in place, keeping
// its links, owner, group and mode, only once the room for it is certain; its earlier contents
// are restored if that fails. Saves of one file, from this process or another, take turns; a
// lock another program holds on the file for more than five seconds fails the save (EAGAIN).
// Symbolic links are followed, except one in a sticky folder writable by all that belongs to
// neither the user nor the folder's owner, wherever it lies on the way; the last one is kept.
// A read-only file is refused. Anything else that exists (a device, a pipe) is written directly,
// without waiting for a reader or for room that does not come. Raises no signal; a request to
// end the program is the program's to hold while this runs. Throws FileError.
void saveFile(const std::string& path, const Bytes& bytes);

} // namespace files
