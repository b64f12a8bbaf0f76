#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace stream {

// The user's configuration directory: an absolute XDG_CONFIG_HOME, else ".config" in a
// non-empty HOME; none without either.
std::optional<std::filesystem::path> resolve_config_dir(std::optional<std::string_view> xdg_config_home,
                                                        std::optional<std::string_view> home);

// The same, from this process's environment.
std::optional<std::filesystem::path> user_config_dir();

// <config>/kelvarin/connection.log
std::filesystem::path connection_log_path(const std::filesystem::path& config_dir);

}  // namespace stream
