#pragma once

#include <string>
#include <string_view>

namespace stream {

// `text` as one JSON string literal, byte for byte what nlohmann's dump writes (no ASCII
// escaping, invalid UTF-8 replaced), but fast on the valid UTF-8 that stream batches are.
std::string json_string_of(std::string_view text);
// The same into `out`, whose earlier contents are replaced and whose memory is reused.
void json_string_into(std::string_view text, std::string& out);

}  // namespace stream
