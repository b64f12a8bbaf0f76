#pragma once

#include <string_view>

namespace shell {

// Event names are non-empty runs of ASCII letters, digits, '-', '/', ':' and '_'.
constexpr bool is_valid_event_name(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '/' || c == ':' || c == '_';
        if (!allowed) return false;
    }
    return true;
}

// The names the shell itself sends ("shell://close-requested", "shell://resize", ...): pages
// listen to them and never send them.
constexpr bool is_shell_event_name(std::string_view name) { return name.starts_with("shell://"); }

}  // namespace shell
