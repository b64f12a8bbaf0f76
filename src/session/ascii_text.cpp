/*
 * Lower-cases and trims text by ASCII rules alone, so the locale plays no part and the bytes of
 * multi-byte UTF-8 characters pass through unchanged.
 */
#include "session/ascii_text.h"

#include <algorithm>

namespace session {

std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The result points into the caller's text, which must outlive it; all-blank text gives an empty
// view.
std::string_view trim_blank(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace session
