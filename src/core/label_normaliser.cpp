/*
 * Copies the permitted characters of a label into a short text.
 */
#include "core/label_normaliser.h"

namespace webview_watch_registry {

std::string normalise(std::string_view label) {
    constexpr std::size_t kMaxLength = 48;
    std::string safe;
    for (const char c : label) {
        // The limit counts kept characters, so dropped bytes, including all those of a non-ASCII
        // character, use none of it.
        if (safe.size() == kMaxLength) break;
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == ':' || c == '_';
        if (keep) safe.push_back(c);
    }
    return safe;
}

}  // namespace webview_watch_registry
