#pragma once

#include <string>
#include <string_view>

namespace core {

// The code points of `text`; every byte that does not start a valid sequence reads as U+FFFD.
std::u32string decode_utf8_lossy(std::string_view text);

void append_utf8(std::string& out, char32_t code_point);

}  // namespace core
