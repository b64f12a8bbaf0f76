/*
 * Reads the store file in full and reports whether it may be overwritten later. The distinction
 * matters to the caller, which starts with an empty map in either case.
 */
#include "storage/store_load.h"

#include <cerrno>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace storage {
namespace {

// The whole file, or nothing when a read fails.
std::optional<std::string> read_whole(int fd) {
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // Zero is the end of the file, so an empty file gives empty text and not a failure.
        if (got == 0) return text;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace

LoadedStore load_store(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Only "does not exist" leaves the file free to be written; a refused permission, for example,
    // sets keep_file.
    if (fd < 0) return LoadedStore{{}, errno != ENOENT};
    auto text = read_whole(fd);
    ::close(fd);
    if (!text) return LoadedStore{{}, true};
    // Text that does not parse also ends here with no entries, so the next write replaces it.
    return LoadedStore{parse_store(*text), false};
}

}  // namespace storage
