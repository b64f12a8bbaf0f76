#pragma once

#include <string>
#include <string_view>

namespace session {

std::string ascii_lower(std::string_view text);
// Without white space at either end.
std::string_view trim_blank(std::string_view text);

}  // namespace session
