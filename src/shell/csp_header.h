#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shell {

// The policy a page is served with: `policy` with each hash appended (after one space) to the
// sources of its first script-src directive, in the given order. Every other byte, style-src
// above all, is left as it was. A policy without script-src comes back unchanged.
std::string csp_with_script_hashes(std::string_view policy, std::span<const std::string_view> hashes);

}  // namespace shell
