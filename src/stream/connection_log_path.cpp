/*
 * Picks the log's location from two environment variables; the choice takes them as arguments, so
 * it can be made without touching the environment.
 */
#include "stream/connection_log_path.h"

#include <cstdlib>

namespace stream {
namespace {

std::optional<std::string_view> env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    // The view points into the environment itself, so it must be used before the variable changes.
    return std::string_view(value);
}

}  // namespace

std::optional<std::filesystem::path> resolve_config_dir(std::optional<std::string_view> xdg_config_home,
                                                        std::optional<std::string_view> home) {
    // A relative XDG path is invalid under the desktop's conventions and is ignored.
    if (xdg_config_home && !xdg_config_home->empty() && xdg_config_home->front() == '/') {
        return std::filesystem::path(*xdg_config_home);
    }
    // XDG_CONFIG_HOME=conf with HOME=/home/u gives /home/u/.config, as does an empty
    // XDG_CONFIG_HOME.
    if (home && !home->empty()) return std::filesystem::path(*home) / ".config";
    return std::nullopt;
}

std::optional<std::filesystem::path> user_config_dir() {
    return resolve_config_dir(env("XDG_CONFIG_HOME"), env("HOME"));
}

std::filesystem::path connection_log_path(const std::filesystem::path& config_dir) {
    return config_dir / "kelvarin" / "connection.log";
}

}  // namespace stream
