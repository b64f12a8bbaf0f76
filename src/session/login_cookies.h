#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace session {

struct LoginCookie {
    std::string name;
    std::string value;
    std::optional<std::string> domain;
};

struct CookieScan {
    std::vector<std::string> names;  // sanitised, of the matching cookies, at most 12
    std::optional<std::string> token;
};

// The cookies of the redirect host's domain and its parents on the exchange, and the first
// non-blank "ssoid" among them (the name in any letter case) without a control character.
CookieScan scan_login_cookies(const std::vector<LoginCookie>& cookies, std::string_view redirect_host);

// "cookieNames=<names or <none>> ssoid=<yes|no>"
std::string cookie_scan_detail(const CookieScan& scan);

}  // namespace session
