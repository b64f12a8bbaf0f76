#pragma once

#include <string>
#include <string_view>

namespace util {

// `text` as a double-quoted JavaScript string literal, safe to splice into a script.
std::string js_string_literal(std::string_view text);

}  // namespace util
