/*
 * Replaces a file so that readers see either the old content or the new. The bytes are written to
 * a temporary file and flushed before the rename, because a rename that reached the disk ahead of
 * its data could leave an incomplete file after a crash. Failures come back as a text with the
 * step, the path and the system's reason.
 */
#include "storage/atomic_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace storage {
namespace {

util::Error os_error(std::string_view what, const std::filesystem::path& path, int error) {
    return util::err(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

int fsync_retrying(int fd) {
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes: if 4 of 10 are taken, the next round offers the
        // remaining 6.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes and flushes the temporary file; on failure it is closed and removed.
util::Result<util::Unit> write_temporary(const std::filesystem::path& path, std::string_view bytes) {
    // Truncating clears what an interrupted write by a process with the same id may have left.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return os_error("cannot create", path, errno);
    std::string_view failed;
    int error = 0;
    if (!write_all(fd, bytes)) failed = "cannot write";
    else if (fsync_retrying(fd) != 0) failed = "cannot flush";
    // Saved now, because close and unlink below can overwrite errno.
    if (!failed.empty()) error = errno;
    // A failing close can be the first report of a failed write on some file systems.
    if (::close(fd) != 0 && failed.empty()) {
        failed = "cannot close";
        error = errno;
    }
    if (failed.empty()) return util::Unit{};
    ::unlink(path.c_str());
    return os_error(failed, path, error);
}

}  // namespace

std::string temporary_name(std::string_view name) {
    // The name differs between processes but not between threads, so writers of one file within a
    // process must take turns; both stores write under their lock.
    return std::string(name) + "." + std::to_string(::getpid()) + ".tmp";
}

util::Result<util::Unit> write_file_atomically(const std::filesystem::path& folder, std::string_view name,
                                               std::string_view bytes) {
    std::error_code ignored;
    // A failure here shows as the failure to create the temporary file.
    std::filesystem::create_directories(folder, ignored);
    // A rename cannot cross file systems, so the temporary file sits beside its target.
    const auto temporary = folder / temporary_name(name);
    const auto target = folder / name;
    if (auto written = write_temporary(temporary, bytes); !written) return written;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return os_error("cannot replace", target, error);
    }
    // The new content is already in place from here on, so a later error means that the flush is
    // unconfirmed, not that the old file is still there.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return os_error("cannot open folder", folder, errno);
    const int rc = fsync_retrying(dir);
    // Kept before close can change it.
    const int error = errno;
    ::close(dir);
    if (rc != 0) return os_error("cannot flush folder", folder, error);
    return util::Unit{};
}

}  // namespace storage
