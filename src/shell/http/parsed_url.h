#pragma once

#include "util/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell::http {

// A URL as libcurl reads it. The request is sent to `text`, so the parts checked against the
// allow-list are exactly the parts requested.
struct ParsedUrl {
    std::string text;                   // curl's normalised form
    std::string scheme;                 // lower case
    std::string host;                   // lower case, as curl connects to it
    std::optional<std::uint16_t> port;  // only when not the scheme's default
    std::string path;                   // as sent, dot segments removed
    std::string decoded_path;           // `path` with percent-escapes decoded
    bool has_user_info = false;
};

util::Result<ParsedUrl> parse_url(std::string_view url);

// `reference` (a redirect's Location, possibly relative) read against `base`.
util::Result<ParsedUrl> resolve_url(std::string_view base, std::string_view reference);

}  // namespace shell::http
