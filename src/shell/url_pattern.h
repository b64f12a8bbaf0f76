#pragma once

#include "shell/http/parsed_url.h"
#include "util/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// "scheme://host[:port]/path" where the host may start with "*." (one or more leading labels)
// and '*' in the path matches any run of characters, '/' included.
struct UrlPattern {
    std::string scheme;
    std::string host;                   // lower case, without the "*." prefix
    bool any_subdomain = false;
    std::optional<std::uint16_t> port;  // none: only the scheme's default port
    std::string path;
};

util::Result<UrlPattern> parse_url_pattern(std::string_view pattern);

bool url_pattern_matches(const UrlPattern& pattern, const http::ParsedUrl& url);

// False when either text does not parse.
bool url_pattern_matches(std::string_view pattern, std::string_view url);

}  // namespace shell
