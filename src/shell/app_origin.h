#pragma once

#include <string>
#include <string_view>

namespace shell {

// Our own pages are served from this scheme and host; everything else is a remote page.
inline constexpr std::string_view kAppScheme = "kelvarin";
inline constexpr std::string_view kAppHost = "localhost";
inline constexpr std::string_view kAppOrigin = "kelvarin://localhost";

// "index.html" or "/index.html#/market" -> "kelvarin://localhost/index.html#/market".
std::string app_url(std::string_view page);

// True for addresses on the app origin (exact scheme and host, any path).
bool is_app_url(std::string_view uri);

}  // namespace shell
