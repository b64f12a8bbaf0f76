#include "app/tls_module_probe.h"

#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

bool holds_tls_module(const fs::path& folder) {
    for (const char* name : {"libgiognutls.so", "libgioopenssl.so"}) {
        std::error_code error;
        if (fs::is_regular_file(folder / name, error)) return true;
    }
    return false;
}

}  // namespace

std::optional<fs::path> find_tls_module_dir(const fs::path& appdir) {
    std::vector<fs::path> candidates = {appdir / "usr/lib/gio/modules", appdir / "usr/lib64/gio/modules"};
    std::error_code error;
    for (fs::directory_iterator entry(appdir / "usr/lib", error), end; !error && entry != end; entry.increment(error)) {
        candidates.push_back(entry->path() / "gio/modules");
    }
    for (const auto& candidate : candidates) {
        if (holds_tls_module(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace app
