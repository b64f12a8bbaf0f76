#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace orders {

// Any window may write here, so the text loses its control characters (terminal escapes
// included) and is capped.
inline constexpr std::size_t kPendingBetLogBytes = 1000;

// The message in orange (24-bit foreground 255, 165, 0), then a line feed.
std::string pending_bet_line(std::string_view message);

void log_pending_bet(std::string_view message, std::FILE* out = stdout);

}  // namespace orders
