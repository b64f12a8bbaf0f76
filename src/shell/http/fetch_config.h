#pragma once

#include "shell/http/header_list.h"
#include "util/result.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace shell::http {

// A page's fetch options: {method, url, headers: [[name, value], ...], connectTimeout (ms),
// maxRedirections}, read and checked, before the URL meets the allow-list.
struct FetchConfig {
    std::string url;
    std::string method;
    HeaderList headers;
    std::optional<std::string> body;
    std::optional<std::chrono::milliseconds> connect_timeout;
    unsigned max_redirections = 20;
};

inline constexpr std::string_view kDefaultUserAgent = "Kelvarin/" KELVARIN_VERSION;

// Headers the transport owns (framing, connection, host) are dropped, as fetch() drops them;
// every other header is the page's, Origin and Referer included. Adds a User-Agent when the
// page gave none.
util::Result<FetchConfig> read_fetch_config(const nlohmann::json& config, std::optional<std::string> body);

}  // namespace shell::http
