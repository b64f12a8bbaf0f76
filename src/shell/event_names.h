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

}  // namespace shell
