/*
 * Decides from the label's text alone whether a window is trusted: it splits the label at a colon
 * separator and checks both sides against narrow character sets or fixed names.
 */
#include "windows/labels.h"

namespace windows {
namespace {

bool is_market_part(std::string_view part) noexcept {
    // An empty part is refused, so ":::matrix" does not pass.
    if (part.empty()) return false;
    for (const char c : part) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '_')) return false;
    }
    return true;
}

bool is_selection_part(std::string_view part) noexcept {
    if (part.empty()) return false;
    for (const char c : part) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

bool is_trusted_window(std::string_view label) noexcept {
    if (label == "main") return true;
    // A four-colon separator decides alone, even when a three-colon reading would pass.
    if (const auto ladder = label.find("::::"); ladder != std::string_view::npos) {
        return is_market_part(label.substr(0, ladder)) && is_selection_part(label.substr(ladder + 4));
    }
    // "1_23:::matrix" splits into "1_23" and "matrix"; the kind must match whole, so "matrix2"
    // fails.
    const auto view = label.find(":::");
    if (view == std::string_view::npos || !is_market_part(label.substr(0, view))) return false;
    const auto kind = label.substr(view + 3);
    return kind == "marketView" || kind == "marketCharts" || kind == "matrix";
}

}  // namespace windows
