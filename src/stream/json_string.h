#pragma once

#include <string>
#include <string_view>

namespace stream {

// `text` as one JSON string literal, byte for byte what nlohmann's dump writes (no ASCII
// escaping, invalid UTF-8 replaced), but fast on the valid UTF-8 that stream batches are.
std::string json_string_of(std::string_view text);
// The same into `out`, whose earlier contents are replaced and whose memory is reused.
void json_string_into(std::string_view text, std::string& out);

// Appends a JSON string's text, given between its quotes, unescaped to `out`; false when an
// escape is malformed or a surrogate stands alone.
bool unescape_json_string(std::string_view raw, std::string& out);

}  // namespace stream
