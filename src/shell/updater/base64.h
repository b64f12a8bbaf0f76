#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell::updater {

// Standard Base64 with padding; surrounding white space is ignored, anything else invalid
// gives nothing.
std::optional<std::string> decode_base64(std::string_view text);
std::string encode_base64(std::string_view bytes);

}  // namespace shell::updater
