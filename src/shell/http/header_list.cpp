/*
 * Looks up and removes header entries by scanning the list, with one shared name comparison, so a
 * lookup and a removal agree on which entries a name covers.
 */
#include "shell/http/header_list.h"

#include <algorithm>

namespace shell::http {

bool same_header_name(std::string_view a, std::string_view b) {
    const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    // The size check must come first: std::equal reads as many characters from b as a holds. Only
    // ASCII letters are folded.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

bool has_header(const HeaderList& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return same_header_name(header.first, name); });
}

std::string header_value(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (same_header_name(key, name)) return value;
    }
    return {};
}

void remove_header(HeaderList& headers, std::string_view name) {
    std::erase_if(headers, [&](const auto& header) { return same_header_name(header.first, name); });
}

}  // namespace shell::http
