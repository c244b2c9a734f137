// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_attributes.h"

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>

namespace files {

namespace {

using Attributes = std::map<std::string, std::string>;

bool noAttributes(int error) {
    return error == ENOTSUP || error == ENOSYS;
}

// Reads a list or a value through the call, growing the buffer while it changes under it.
template <typename Call> std::optional<std::string> readSized(Call call) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string buffer(static_cast<std::size_t>(size), '\0');
        const ssize_t read = call(buffer.data(), buffer.size());
        if (read >= 0) {
            buffer.resize(static_cast<std::size_t>(read));
            return buffer;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The attributes of a file, by a path or a descriptor; nullopt when they cannot all be read.
template <typename List, typename Get> std::optional<Attributes> attributesOf(List list, Get get) {
    const auto names = readSized(list);
    if (!names) {
        return noAttributes(errno) ? std::optional<Attributes>(Attributes{}) : std::nullopt;
    }
    Attributes attributes;
    for (std::size_t start = 0; start < names->size();) {
        const std::string name(names->c_str() + start);
        start += name.size() + 1;
        const auto value =
            readSized([&](char* to, std::size_t size) { return get(name, to, size); });
        if (!value) {
            return std::nullopt;
        }
        attributes[name] = *value;
    }
    return attributes;
}

std::optional<Attributes> attributesOfDescriptor(int fd) {
    return attributesOf([fd](char* to, std::size_t size) { return flistxattr(fd, to, size); },
                        [fd](const std::string& name, char* to, std::size_t size) {
                            return fgetxattr(fd, name.c_str(), to, size);
                        });
}

// An O_PATH descriptor takes no attribute calls; its /proc link does.
std::optional<Attributes> attributesOfPathDescriptor(int fd) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return attributesOf(
        [&](char* to, std::size_t size) { return listxattr(self.c_str(), to, size); },
        [&](const std::string& name, char* to, std::size_t size) {
            return getxattr(self.c_str(), name.c_str(), to, size);
        });
}

// Best effort: what is refused shows in the comparison afterwards.
void copyAttributes(int fd, const Attributes& wanted) {
    if (const auto own = attributesOfDescriptor(fd)) {
        for (const auto& [name, value] : *own) {
            if (!wanted.contains(name)) {
                fremovexattr(fd, name.c_str()); // a default ACL of the folder, say
            }
        }
    }
    for (const auto& [name, value] : wanted) {
        fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
    }
}

} // namespace

Identity takeIdentity(int fd, int old, const struct stat& replaced) {
    const auto wanted = attributesOfPathDescriptor(old);
    if (!wanted) {
        return {};
    }
    struct stat own {};
    if (fstat(fd, &own) != 0) {
        return {errno};
    }
    // An owner or group the user cannot give: the new file can never be what the old one was.
    if ((own.st_uid != replaced.st_uid || own.st_gid != replaced.st_gid) &&
        fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
        return {0, false};
    }
    copyAttributes(fd, *wanted);
    // After fchown, which drops the set-id bits, and after the ACL, whose mask it sets.
    fchmod(fd, replaced.st_mode & 07777);
    if (fstat(fd, &own) != 0) {
        return {errno};
    }
    const bool sameStatus = own.st_uid == replaced.st_uid && own.st_gid == replaced.st_gid &&
                            (own.st_mode & 07777) == (replaced.st_mode & 07777);
    return {0, sameStatus && attributesOfDescriptor(fd) == wanted};
}

} // namespace files
