#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// "en_GB.UTF-8" -> "en-GB"; "C" and "POSIX" name no language.
std::optional<std::string> bcp47_locale(std::string_view posix_locale);

// The VERSION_ID of an os-release text, unquoted.
std::optional<std::string> os_release_version(std::string_view os_release);

}  // namespace shell
