/*
 * Searches a cookie store for the session token that belongs to the redirect host. Cookies of
 * other domains are dropped first, then names are gathered for the log and the first usable token
 * is kept.
 */
#include "session/ascii_text.h"
#include "session/login_cookies.h"

#include "net/header_check.h"
#include "session/login_hosts.h"
#include "session/login_text.h"

#include <algorithm>

namespace session {
namespace {

bool matches_redirect_host(const LoginCookie& cookie, const std::string& host) {
    if (!cookie.domain) return false;
    std::string_view domain = *cookie.domain;
    while (domain.starts_with('.')) domain.remove_prefix(1);
    const std::string lower = ascii_lower(domain);
    if (lower.empty() || !is_allowed_host(lower)) return false;
    return host == lower ||
           (host.size() > lower.size() && host.ends_with(lower) && host[host.size() - lower.size() - 1] == '.');
}

}  // namespace

CookieScan scan_login_cookies(const std::vector<LoginCookie>& cookies, std::string_view redirect_host) {
    const std::string host = ascii_lower(redirect_host);
    CookieScan scan;
    for (const auto& cookie : cookies) {
        if (!matches_redirect_host(cookie, host)) continue;
        // The limit holds for the logged names only; the token is still looked for in cookies
        // after the twelfth.
        if (scan.names.size() < 12) scan.names.push_back(sanitize_name(cookie.name));
        if (!scan.token && ascii_lower(cookie.name) == "ssoid") {
            const std::string_view value = trim_blank(cookie.value);
            // A blank or unsafe value leaves the token unset, so a later cookie of the same name
            // can still supply it.
            if (!value.empty() && net::is_safe_header_value(value)) scan.token = std::string(value);
        }
    }
    return scan;
}

std::string cookie_scan_detail(const CookieScan& scan) {
    std::string names;
    for (std::size_t i = 0; i < scan.names.size(); ++i) names += (i ? "," : "") + scan.names[i];
    return "cookieNames=" + (scan.names.empty() ? std::string("<none>") : names) + " ssoid=" + (scan.token ? "yes" : "no");
}

}  // namespace session
