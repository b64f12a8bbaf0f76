#pragma once

#include "session/login_result.h"
#include "session/login_url.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace session {

struct AllowNavigation {};
struct BlockNavigation {
    std::string reason;  // "host-not-allowed" or "not-https"
    std::string logged_host;
};
// The redirect carried an error code or a token.
struct ResultFromUrl {
    InteractiveLoginResult result;
};
// The redirect carried neither: the token may be in the window's cookies.
struct ReadCookies {
    std::optional<std::string> last_login_date;
    std::optional<std::string> status;  // sanitised
    std::string detail;                 // what the redirect held, for the log
};

using NavigationVerdict = std::variant<AllowNavigation, BlockNavigation, ResultFromUrl, ReadCookies>;

// What the login window does with a navigation to `url`. Every redirect is cancelled: the
// redirect target page is never loaded. A token with a control character is refused: the
// cookies are read instead.
NavigationVerdict judge_login_navigation(const LoginUrl& redirect_target, std::string_view url);

// The host of `url` as the log shows it; empty when it has none.
std::string logged_host_of(std::string_view url);

}  // namespace session
