#pragma once

#include <string>
#include <vector>

namespace report {

// Writes the lines as the report's text file (Windows-1250, CR LF after every line). A regular
// file, new or replaced, is written to a temporary file in its folder, flushed to disk and then
// renamed over the name, so a failure leaves any previous file exactly as it was; the result
// keeps the replaced file's permissions, or gets a new file's. A symbolic link is followed and
// kept. A read-only file is refused. Anything else that exists (a device, a pipe) is written
// directly. Throws FileError.
void save(const std::string& path, const std::vector<std::string>& lines);

} // namespace report
