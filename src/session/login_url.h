#pragma once

#include "util/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace session {

// An absolute URL as the login window compares it. Query and fragment stay encoded.
struct LoginUrl {
    std::string scheme;
    std::string host;  // ASCII lower case; empty when the URL has none (blank pages, inline data)
    int port = -1;     // the scheme's default when none is written; -1 when it has none
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

// The parser's own error text when `text` is not an absolute URL.
util::Result<LoginUrl> parse_login_url(std::string_view text);

// Same scheme, host and port, and the same path; a URL without a host never matches.
bool same_origin_and_path(const LoginUrl& a, const LoginUrl& b);

using FormPairs = std::vector<std::pair<std::string, std::string>>;

// Form decoding as a query is decoded: "&" between pairs, "+" as a space, percent escapes.
FormPairs form_pairs(std::string_view encoded);

}  // namespace session
