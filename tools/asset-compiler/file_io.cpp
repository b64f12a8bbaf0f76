/*
 * Reads and writes whole files as bytes through C stdio, turning failures into errors that carry
 * the path and the system's reason. A smart pointer closes the file on early returns; a successful
 * write closes it by hand to see the result.
 */
#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace asset_compiler {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Takes the reason from errno, so call it straight after the failing call, before another one can
// overwrite it.
util::Error failure(std::string_view what, const std::filesystem::path& path) {
    return util::err(std::string(what) + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

util::Result<std::string> read_file(const std::filesystem::path& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return failure("cannot open", path);
    std::string bytes;
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, count);
    // fread returns 0 both at the end of the file and on an error, so the loop alone cannot tell a
    // short read from a complete one.
    if (std::ferror(file.get())) return failure("cannot read", path);
    return bytes;
}

util::Result<util::Unit> write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    // A bare file name has no parent path, and there is then no folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) return util::err("cannot create the folder of " + path.string() + ": " + error.message());
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return failure("cannot create", path);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return failure("cannot write", path);
    // Buffered bytes may reach the disk only now, so a full disk can first show up here. release()
    // gives up ownership, which keeps the deleter from closing the file a second time.
    if (std::fclose(file.release()) != 0) return failure("cannot write", path);
    return util::Unit{};
}

}  // namespace asset_compiler
