#pragma once

#include <string_view>

namespace shell {

// Content type of an embedded file, by its extension (case-insensitive). Text types of the web
// build are UTF-8; html, js and css say so, because WebKit checks module scripts by MIME type.
// Unknown extensions get "application/octet-stream".
std::string_view mime_type_for(std::string_view key) noexcept;

}  // namespace shell
