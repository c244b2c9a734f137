// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/descriptor.h"

#include <string>

namespace files {

// A new file in a folder that is to become the file of the name `target` there. It has no name
// until its data is complete (O_TMPFILE), so a process killed while writing it leaves nothing
// behind. Where the file system cannot make such a file, or a name is needed to replace the
// target, it gets a hidden name made from the target's, and it stays locked while it lives, so
// that a later save can tell it from a file of the user's and remove it.
class TemporaryFile {
  public:
    TemporaryFile(int folder, std::string target) : folder_(folder), target_(std::move(target)) {}
    ~TemporaryFile() { discard(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The result is 0 or the error number of a failed creation.
    int create();
    int fd() const { return fd_.get(); }
    // Gives the file the target's name, replacing a file of that name. The result is 0 or the
    // error number of the failed call; the file is then as before, without the name.
    int publish();
    // Removes the file and its data, unless it was published.
    void discard();

  private:
    template <typename Claim> int claimHiddenName(Claim claim);
    int giveName(const std::string& name);

    int folder_;
    std::string target_;
    Descriptor fd_;
    std::string name_; // the hidden name, while the file has one
};

// Removes from the folder the hidden files that saves of the target killed before their end
// left behind: those named as the target's temporary files that belong to the user, are regular
// files with no other name and are not locked by a save still running.
void removeLeftovers(int folder, const std::string& target);

} // namespace files
