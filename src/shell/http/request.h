#pragma once

#include "shell/http/header_list.h"
#include "shell/http/parsed_url.h"

#include <chrono>
#include <optional>
#include <string>

namespace shell::http {

// One HTTP exchange as it goes on the wire; following a redirect rewrites it.
struct OutgoingRequest {
    ParsedUrl url;
    std::string method;
    HeaderList headers;
    std::optional<std::string> body;
};

// A page's request once read and admitted, waiting to be sent.
struct PreparedRequest {
    OutgoingRequest first;
    std::optional<std::chrono::milliseconds> connect_timeout;
    unsigned max_redirections = 20;
};

}  // namespace shell::http
