/*
 * Maps a file's extension to a content type by searching a small fixed table in order.
 */
#include "shell/asset_mime.h"

#include <algorithm>
#include <array>
#include <utility>

namespace shell {
namespace {

// Keep the count equal to the rows: a larger one would add empty pairs, and a name ending in a dot
// would match them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kMimeTypes{{
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"svg", "image/svg+xml"},
    {"json", "application/json"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},
    {"txt", "text/plain"},
    {"wasm", "application/wasm"},
}};

constexpr std::string_view kFallback = "application/octet-stream";

char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view a, std::string_view b) noexcept {
    // Given both ends, std::equal also compares lengths, so "woff" does not match "woff2".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string_view mime_type_for(std::string_view key) noexcept {
    // Dropping the folders first keeps a dot in "/a.b/file" from counting. Without a slash, npos +
    // 1 wraps to 0 and the whole key is the name.
    const std::string_view name = key.substr(key.find_last_of('/') + 1);
    // The last dot decides: "app.min.js" is "js".
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return kFallback;
    const std::string_view extension = name.substr(dot + 1);
    for (const auto& [known, type] : kMimeTypes) {
        if (equals_ignoring_case(extension, known)) return type;
    }
    return kFallback;
}

}  // namespace shell
