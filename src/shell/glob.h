#pragma once

#include <string_view>

namespace shell {

// Whether `text` matches the whole of `pattern`, where "*" matches any run of characters
// ("/" included) and every other character only itself.
bool glob_matches(std::string_view pattern, std::string_view text) noexcept;

}  // namespace shell
