/*
 * Opens the log by path for each line, so the line that follows a rotation lands in a newly
 * created file.
 */
#include "stream/connection_log_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace stream {
namespace {

void rotate_if_oversized(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    // Measured before the line is added: a log of 524,288 bytes still takes one more line, and the
    // next call renames it.
    if (static_cast<std::uintmax_t>(info.st_size) <= kConnectionLogRotateAboveBytes) return;
    std::filesystem::path previous = path;
    // connection.log becomes connection.log.1; the rename replaces an earlier one, so a single
    // previous log is kept.
    previous.replace_extension("log.1");
    ::rename(path.c_str(), previous.c_str());
}

void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

void rotate_and_append(const std::filesystem::path& path, std::string_view line) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    rotate_if_oversized(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    write_all(fd, line);
    ::close(fd);
}

}  // namespace stream
