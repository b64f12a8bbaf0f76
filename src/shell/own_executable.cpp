#include "shell/own_executable.h"

#include <climits>
#include <string_view>
#include <unistd.h>

namespace shell {

util::Result<std::string> own_executable() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return util::err("cannot find the running executable");
    std::string found(path, static_cast<std::size_t>(length));
    // Once an update has been renamed over the file, the link names the old, unlinked one; the
    // path itself now holds the new executable.
    constexpr std::string_view kReplaced = " (deleted)";
    if (found.ends_with(kReplaced)) found.resize(found.size() - kReplaced.size());
    return found;
}

}  // namespace shell
