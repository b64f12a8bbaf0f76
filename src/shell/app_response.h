#pragma once

#include "shell/assets.h"

#include <optional>
#include <string>
#include <string_view>

namespace shell {

struct AppResponse {
    int status = 200;
    std::string mime_type;
    std::string body;
    std::optional<std::string> content_security_policy;
};

// What the app scheme answers for a request on the app origin: the decompressed asset, with
// the page policy (extended by the page's script hashes) on HTML pages; 404 for anything
// not in the table — there is no disk fallback.
AppResponse respond_to_app_request(const Assets& assets, std::string_view policy,
                                   std::string_view host, std::string_view path);

}  // namespace shell
