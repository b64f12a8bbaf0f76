/*
 * Tests how the session token is picked from a login window's cookies, and the log text that
 * describes the scan. Cookies are first filtered by domain against the redirect host; the names of
 * those that remain are listed, and the first usable ssoid among them becomes the token.
 */
#include "session/login_cookies.h"

#include <gtest/gtest.h>

namespace session {
namespace {

// Leading dots and letter case in a domain are ignored, but a missing domain, a bare "com" or dots
// alone match nothing. The value is trimmed, and one that is blank or holds line breaks is passed
// over for the next ssoid, though its name is still listed. A name such as "!!" is reduced to
// nothing, which leaves the empty place in "vid,,ssoid,ssoid".
TEST(LoginCookies, SsoidOfAnyCaseOnTheRedirectDomainOrAParentIsTheToken) {
    const std::string host = "identitysso.betfair.com";
    const struct {
        std::vector<LoginCookie> cookies;
        std::optional<std::string> token;
        std::string detail;
    } cases[] = {
        {{{"SSOID", " tok ", ".betfair.com"}}, "tok", "cookieNames=SSOID ssoid=yes"},
        {{{"ssoid", "tok", "identitysso.betfair.com"}}, "tok", "cookieNames=ssoid ssoid=yes"},
        {{{"SsOiD", "tok", "..IDENTITYSSO.BETFAIR.COM"}}, "tok", "cookieNames=SsOiD ssoid=yes"},
        {{{"ssoid", "tok", ".betfair.it"}}, std::nullopt, "cookieNames=<none> ssoid=no"},
        {{{"ssoid", "tok", std::nullopt}}, std::nullopt, "cookieNames=<none> ssoid=no"},
        {{{"ssoid", "tok", "other.betfair.com"}}, std::nullopt, "cookieNames=<none> ssoid=no"},
        {{{"ssoid", "tok", "com"}}, std::nullopt, "cookieNames=<none> ssoid=no"},
        {{{"ssoid", "tok", "..."}}, std::nullopt, "cookieNames=<none> ssoid=no"},
        {{{"ssoid", "  ", ".betfair.com"}, {"ssoid", "second", ".betfair.com"}}, "second",
         "cookieNames=ssoid,ssoid ssoid=yes"},
        {{{"vid", "1", ".betfair.com"}, {"!!", "2", ".betfair.com"}, {"ssoid", "a", ".betfair.com"},
          {"ssoid", "b", ".betfair.com"}},
         "a", "cookieNames=vid,,ssoid,ssoid ssoid=yes"},
        {{{"ssoid", "abc\r\nX-Injected: 1", ".betfair.com"}, {"ssoid", "clean", ".betfair.com"}}, "clean",
         "cookieNames=ssoid,ssoid ssoid=yes"},
    };
    for (const auto& c : cases) {
        const CookieScan scan = scan_login_cookies(c.cookies, host);
        EXPECT_EQ(scan.token, c.token) << c.detail;
        EXPECT_EQ(cookie_scan_detail(scan), c.detail);
    }
}

// The limit applies to the list of names and not to the search: the token is found in the
// sixteenth cookie.
TEST(LoginCookies, AtMostTwelveNamesAreListed) {
    std::vector<LoginCookie> cookies(15, LoginCookie{"n", "v", ".betfair.com"});
    cookies.push_back({"ssoid", "late", ".betfair.com"});
    const CookieScan scan = scan_login_cookies(cookies, "www.betfair.com");
    EXPECT_EQ(scan.names.size(), 12u);
    EXPECT_EQ(scan.token, "late");
}

}  // namespace
}  // namespace session
