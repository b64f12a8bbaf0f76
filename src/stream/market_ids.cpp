/*
 * Turns free-form text into market ids and back into a quoted list. `market_id_list` trims the
 * text and tries it as JSON if it opens with a bracket, otherwise cuts it at commas;
 * `format_market_ids` builds on that result. Neither applies `is_market_id`, so a caller that
 * needs well-formed ids must test them itself, and duplicates stay in.
 */
#include "stream/market_ids.h"

#include <nlohmann/json.hpp>

namespace stream {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Shortens the view from both ends without copying, so the result is valid only as long as the
// caller's text.
std::string_view trim_chars(std::string_view text, auto&& drop) {
    while (!text.empty() && drop(text.front())) text.remove_prefix(1);
    while (!text.empty() && drop(text.back())) text.remove_suffix(1);
    return text;
}

bool is_digits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::vector<std::string> strings_of_json_array(std::string_view text) {
    std::vector<std::string> ids;
    // With exceptions off, malformed text parses to a discarded value, which is not an array and
    // so yields no ids.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) return ids;
    for (const auto& element : parsed) {
        if (element.is_string()) ids.push_back(element.get<std::string>());
    }
    return ids;
}

std::vector<std::string> comma_list(std::string_view text) {
    std::vector<std::string> ids;
    while (true) {
        const std::size_t comma = text.find(',');
        std::string_view piece = trim_white_space(text.substr(0, comma));
        // Double quotes go before single ones, so "'1.5'" becomes 1.5, while '"1.5"' keeps its
        // double quotes.
        piece = trim_chars(piece, [](char c) { return c == '"'; });
        piece = trim_chars(piece, [](char c) { return c == '\''; });
        if (!piece.empty()) ids.emplace_back(piece);
        if (comma == std::string_view::npos) return ids;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::string_view trim_white_space(std::string_view text) noexcept { return trim_chars(text, is_space); }

bool is_market_id(std::string_view text) noexcept {
    const std::size_t dot = text.find('.');
    // The first dot splits the text, so "1.2.3" fails on the second dot in its tail, and "1."
    // fails because an empty part is not digits.
    return dot != std::string_view::npos && is_digits(text.substr(0, dot)) && is_digits(text.substr(dot + 1));
}

std::vector<std::string> market_id_list(std::string_view text) {
    const std::string_view trimmed = trim_white_space(text);
    if (trimmed.empty()) return {};
    if (trimmed.front() == '[') {
        auto ids = strings_of_json_array(trimmed);
        // A bracketed text that yields no strings, malformed or not, goes on to the comma list.
        if (!ids.empty()) return ids;
    }
    return comma_list(trimmed);
}

std::string format_market_ids(std::string_view text) {
    std::string joined;
    for (const auto& id : market_id_list(text)) {
        if (!joined.empty()) joined.push_back(',');
        joined.append("\"").append(id).append("\"");
    }
    return joined;
}

}  // namespace stream
