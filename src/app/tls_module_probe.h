#pragma once

#include <filesystem>
#include <optional>

namespace app {

// In a bundled install (APPDIR), the first folder that holds the webview's TLS module:
// usr/lib/gio/modules, usr/lib64/gio/modules, then the gio/modules folder of every entry of
// usr/lib in listing order; a regular file (or a link to one) named libgiognutls.so, else
// libgioopenssl.so, makes a folder the one.
std::optional<std::filesystem::path> find_tls_module_dir(const std::filesystem::path& appdir);

}  // namespace app
