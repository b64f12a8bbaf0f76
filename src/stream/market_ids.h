#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stream {

// The text without leading and trailing white space.
std::string_view trim_white_space(std::string_view text) noexcept;

// An exchange market id as windows send it: digits, a dot, digits ("1.234567890").
bool is_market_id(std::string_view text) noexcept;

// The ids a market-id text names: a JSON array text gives its string elements (untrimmed);
// any other text is a comma list whose pieces are trimmed of white space, then of double and
// single quotes, empty pieces dropped.
std::vector<std::string> market_id_list(std::string_view text);

// The same ids, each in double quotes, joined with "," (the inside of a JSON array, unescaped).
std::string format_market_ids(std::string_view text);

}  // namespace stream
