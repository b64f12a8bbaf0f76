#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fake_exchange {

using FormPairs = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=x+y" with percent escapes and "+" decoded, in order.
FormPairs decode_form(std::string_view text);
std::optional<std::string> form_value(const FormPairs& pairs, std::string_view key);
std::string percent_encode(std::string_view text);
std::string html_escape(std::string_view text);

}  // namespace fake_exchange
