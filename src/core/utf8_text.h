#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The code points of `text`; every byte that does not start a valid sequence reads as U+FFFD.
std::u32string decode_utf8_lossy(std::string_view text);

void append_utf8(std::string& out, char32_t code_point);

// `text` without C0 controls, DEL and C1 controls, cut to its first `max_chars` code points;
// bytes that are not UTF-8 read as U+FFFD.
std::string strip_controls(std::string_view text, std::size_t max_chars = std::string_view::npos);

}  // namespace core
