/*
 * Replaces a file by writing a temporary sibling, syncing it and renaming it over the target.
 * Failures up to the rename remove the temporary file and leave the target as it was; later ones
 * are reported with the new file already in place.
 */
#include "shell/updater/atomic_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace shell::updater {
namespace {

std::string failure(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// A write may take only part of the bytes, so the loop drops what was written and continues; an
// interrupted call is retried.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

util::Result<util::Unit> replace_file_atomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The same folder keeps both names on one file system, which rename requires.
    std::string temp = (folder / ("." + target.filename().string() + ".update-XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return util::err(failure("cannot create a temporary file beside", target));

    struct stat existing {};
    // mkstemp creates the file as 0600, so the mode must be set explicitly.
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0755;
    const bool written = write_all(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // The message reads errno, so it is built before close can overwrite it.
    std::string error = written ? std::string() : failure("cannot write", temp);
    if (::close(fd) != 0 && error.empty()) error = failure("cannot close", temp);
    if (error.empty() && ::rename(temp.c_str(), target.c_str()) != 0) error = failure("cannot replace", target);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return util::err(error);
    }
    // The rename is durable only once the folder's entry is on disk.
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) return util::err(failure("cannot open", folder));
    const bool synced = ::fsync(folder_fd) == 0;
    ::close(folder_fd);
    if (!synced) return util::err(failure("cannot sync", folder));
    return util::Unit{};
}

}  // namespace shell::updater
