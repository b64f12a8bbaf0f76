/*
 * Turns each URL the login window is about to visit into a verdict. The URL is parsed and compared
 * with the redirect target: any other address is blocked or let through by its host and scheme,
 * while a match has its parameters read and ends as a result or as a request to read the cookies.
 * An error code outranks a token, and a usable token outranks the cookies. No state is kept
 * between calls.
 */
#include "session/ascii_text.h"
#include "session/login_navigation.h"

#include "net/header_check.h"
#include "session/login_hosts.h"
#include "session/login_text.h"

#include <array>

namespace session {
namespace {

// The order matters: redirect_params fills its slots by index and judge_login_navigation unpacks
// them by position.
constexpr std::array<std::string_view, 4> kRedirectKeys = {"ssoid", "loginStatus", "errorCode", "lastLoginDate"};

// The first value of each key, the query before the fragment.
std::array<std::optional<std::string>, 4> redirect_params(const LoginUrl& url) {
    std::array<std::optional<std::string>, 4> kept;
    const auto take = [&](const FormPairs& pairs) {
        for (const auto& [key, value] : pairs) {
            for (std::size_t i = 0; i < kRedirectKeys.size(); ++i) {
                // A slot counts as filled even by an empty value, so "ssoid=&ssoid=abc" yields "".
                if (key == kRedirectKeys[i] && !kept[i]) kept[i] = std::string(trim_blank(value));
            }
        }
    };
    if (url.query) take(form_pairs(*url.query));
    if (url.fragment && !url.fragment->empty()) take(form_pairs(*url.fragment));
    return kept;
}

}  // namespace

std::string logged_host_of(std::string_view url) {
    auto parsed = parse_login_url(url);
    return parsed ? sanitize_host(parsed->host) : std::string();
}

NavigationVerdict judge_login_navigation(const LoginUrl& redirect_target, std::string_view text) {
    auto parsed = parse_login_url(text);
    if (!parsed || !same_origin_and_path(*parsed, redirect_target)) {
        const std::string host = parsed ? parsed->host : std::string();
        // A URL that failed to parse has an empty host and returns here, so parsed can be
        // dereferenced below.
        if (host.empty() || !is_allowed_host(host)) return BlockNavigation{"host-not-allowed", sanitize_host(host)};
        // Exchange pages only over TLS: a plain page could be swapped on the way.
        if (parsed->scheme != "https") return BlockNavigation{"not-https", sanitize_host(host)};
        return AllowNavigation{};
    }
    const LoginUrl& url = *parsed;
    auto [ssoid, login_status, error_code, last_login_date] = redirect_params(url);
    // An empty errorCode counts as none: "errorCode=&ssoid=abc" still succeeds with the token.
    if (error_code && !error_code->empty()) return ResultFromUrl{login_error(std::move(*error_code))};
    // The token becomes a header of every exchange request: one that could not be is no token.
    const bool token_refused = ssoid && !net::is_safe_header_value(*ssoid);
    if (ssoid && !ssoid->empty() && !token_refused) {
        return ResultFromUrl{login_success(std::move(*ssoid), std::move(last_login_date))};
    }
    // Key names rather than values, since the detail is meant for the log.
    std::string detail = std::string(token_refused ? "token=refused" : "token=not-in-url") +
                         " queryKeys=" + key_names(url.query.value_or("")) + " fragment=" + (url.fragment ? "yes" : "no") +
                         " fragmentKeys=" + key_names(url.fragment.value_or(""));
    return ReadCookies{std::move(last_login_date), sanitize_status(login_status), std::move(detail)};
}

}  // namespace session
