#pragma once

#include <array>
#include <string>
#include <string_view>

namespace config {

// The policy every app page is served with, before the shell adds its script hashes.
const std::string& content_security_policy();

// Directives the shell serves exactly as written, with no hash or nonce added.
inline constexpr std::array<std::string_view, 1> kDirectivesShellMustNotModify = {"style-src"};

}  // namespace config
