// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/descriptor.h"

#include <string>

namespace files {

// A new file in a folder that has no name until its data is complete (O_TMPFILE), so a process
// killed while writing it leaves nothing behind. Where the file system cannot make such a file,
// it gets a hidden name at once, removed again unless it is published.
class TemporaryFile {
  public:
    // The result is 0 or the error number of a failed creation.
    int create(int folder);
    ~TemporaryFile() { discard(); }
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_.get(); }
    // Gives the file the name in the folder, replacing a file of that name. The result is 0 or
    // the error number of the failed call; the file is then as before, without the name.
    int publish(const std::string& name);
    // Removes the file and its data, unless it was published.
    void discard();

  private:
    int createNamed();
    int giveName(const std::string& name);
    int giveHiddenName();

    int folder_ = -1;
    Descriptor fd_;
    std::string name_; // the hidden name, while the file has one
};

// Removes from the folder the hidden files that a save killed between naming its new file and
// renaming it left behind: those whose name carries their own inode number, that belong to the
// user, have no other name and are not locked by a save still running.
void removeLeftovers(int folder);

} // namespace files
