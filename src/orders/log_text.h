#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orders {

// Outside text made safe for a log line or a terminal: valid UTF-8 only, no control
// characters (C0, DEL, C1: the bytes of terminal escapes), at most `max_bytes` bytes, never
// cut inside a character.
std::string log_safe(std::string_view text, std::size_t max_bytes);

}  // namespace orders
