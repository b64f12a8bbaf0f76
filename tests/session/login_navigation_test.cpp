/*
 * Pins how the address a login window is about to load is judged against one fixed redirect
 * address. The judgement is a variant with four outcomes: let the page load, block it with a
 * reason and a host, take a login result straight from the URL, or go on to the cookies. The
 * redirect is recognised first, by origin and path, and its parameters then choose between a
 * result and the cookies; other addresses are allowed or blocked by host and scheme. Two helpers
 * wrap the parse and the judgement so that the tables hold only URLs and expected outcomes.
 */
#include "session/login_navigation.h"

#include <gtest/gtest.h>

namespace session {
namespace {

const std::string kRedirect = "https://identitysso.betfair.com/kelvarin-auth-complete";

NavigationVerdict judge(const std::string& url) {
    // ASSERT_* returns without a value, which a function with a result cannot do, so the parse is
    // checked with EXPECT_*.
    auto target = parse_login_url(kRedirect);
    EXPECT_TRUE(target.ok());
    return judge_login_navigation(*target, url);
}

// An empty optional covers three verdicts: allowed, blocked and cookies to be read. A caller that
// needs to tell them apart must use judge instead.
std::optional<InteractiveLoginResult> url_result(const std::string& url) {
    auto verdict = judge(url);
    if (auto* result = std::get_if<ResultFromUrl>(&verdict)) return result->result;
    return std::nullopt;
}

TEST(LoginNavigation, OnlyTheSameOriginAndPathIsTheRedirect) {
    const struct {
        std::string url;
        bool redirect;
    } cases[] = {
        {kRedirect + "?ssoid=t", true},
        {"https://IDENTITYSSO.betfair.com:443/kelvarin-auth-complete?ssoid=t", true},
        {kRedirect + "#ssoid=t", true},
        {"http://identitysso.betfair.com/kelvarin-auth-complete?ssoid=t", false},
        {"https://identitysso.betfair.com:8443/kelvarin-auth-complete?ssoid=t", false},
        {"https://identitysso.betfair.com/kelvarin-auth-complete/?ssoid=t", false},
        {"https://identitysso.betfair.com/other?ssoid=t", false},
        {"https://www.betfair.com/kelvarin-auth-complete?ssoid=t", false},
    };
    // The rows carry a token so that a recognised redirect yields a result; without one it would
    // fall back to cookies and look like a mismatch here. Host case is ignored and port 443 equals
    // the https default, but another scheme, port 8443 or a trailing slash makes a different
    // address.
    for (const auto& c : cases) EXPECT_EQ(url_result(c.url).has_value(), c.redirect) << c.url;
}

TEST(LoginNavigation, OtherNavigationsNeedHttpsOnAnExchangeDomain) {
    const struct {
        std::string url;
        std::optional<std::string> blocked_reason;
        std::string logged_host;
    } cases[] = {
        {"https://identitysso.betfair.com/view/login", std::nullopt, ""},
        {"https://www.betfair.it/x", std::nullopt, ""},
        {"https://betfair.com.au/", std::nullopt, ""},
        {"https://identitysso.betfair.com/other", std::nullopt, ""},
        {"https://evil.example/phish", "host-not-allowed", "evil.example"},
        {"https://betfair.com.evil.example/", "host-not-allowed", "betfair.com.evil.example"},
        {"https://notbetfair.com/", "host-not-allowed", "notbetfair.com"},
        {"https://betfair.com./", "host-not-allowed", "betfair.com."},
        {"about:blank", "host-not-allowed", ""},
        {"data:text/html,hi", "host-not-allowed", ""},
        {"http://identitysso.betfair.com/view/login", "not-https", "identitysso.betfair.com"},
    };
    // A domain matches whole labels at the end of the host: notbetfair.com and
    // betfair.com.evil.example both contain the name and are refused, and so is the trailing dot
    // in betfair.com. as written. The host is judged before the scheme, since about:blank is not
    // https either and still reports host-not-allowed.
    for (const auto& c : cases) {
        auto verdict = judge(c.url);
        if (!c.blocked_reason) {
            EXPECT_TRUE(std::holds_alternative<AllowNavigation>(verdict)) << c.url;
            continue;
        }
        auto* blocked = std::get_if<BlockNavigation>(&verdict);
        ASSERT_NE(blocked, nullptr) << c.url;
        EXPECT_EQ(blocked->reason, *c.blocked_reason) << c.url;
        EXPECT_EQ(blocked->logged_host, c.logged_host) << c.url;
    }
}

TEST(LoginNavigation, RedirectParametersDecideTheResult) {
    const struct {
        std::string suffix;
        std::optional<InteractiveLoginResult> result;
    } cases[] = {
        {"?errorCode=BLOCKED&ssoid=t", login_error("BLOCKED")},
        {"?ssoid=tok%2Ben+x&lastLoginDate=%202024-01-01T10:00Z%20", login_success("tok+en x", "2024-01-01T10:00Z")},
        {"?ssoid=tok&lastLoginDate=", login_success("tok", "")},
        {"?ssoid=tok", login_success("tok", std::nullopt)},
        {"#ssoid=fromfragment", login_success("fromfragment", std::nullopt)},
        {"?ssoid=query#ssoid=fragment", login_success("query", std::nullopt)},
        {"?ssoid=first&ssoid=second", login_success("first", std::nullopt)},
        {"?ssoid=%20%20&errorCode=", std::nullopt},
        {"?loginStatus=SUCCESS", std::nullopt},
    };
    // An error code wins over a token, the query wins over the fragment, and the first of two
    // equal keys wins. Values are percent-decoded with plus as a space, so tok%2Ben+x becomes
    // "tok+en x". A blank token or empty code counts as absent, while an empty lastLoginDate stays
    // an empty string, distinct from a missing one.
    for (const auto& c : cases) EXPECT_EQ(url_result(kRedirect + c.suffix), c.result) << c.suffix;
}

TEST(LoginNavigation, WithoutTokenOrCodeTheCookiesAreRead) {
    auto verdict = judge(kRedirect + "?loginStatus=INVALID_USERNAME_OR_PASSWORD&lastLoginDate=d#a=1&b");
    auto* fallback = std::get_if<ReadCookies>(&verdict);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->status, "INVALID_USERNAME_OR_PASSWORD");
    EXPECT_EQ(fallback->last_login_date, "d");
    // The detail carries key names without their values: a=1&b is reported as a,b.
    EXPECT_EQ(fallback->detail, "token=not-in-url queryKeys=loginStatus,lastLoginDate fragment=yes fragmentKeys=a,b");

    // A status of success in any case is dropped, because it explains nothing about a missing
    // token.
    verdict = judge(kRedirect + "?loginStatus=success");
    fallback = std::get_if<ReadCookies>(&verdict);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->status, std::nullopt);
    EXPECT_EQ(fallback->last_login_date, std::nullopt);
    EXPECT_EQ(fallback->detail, "token=not-in-url queryKeys=loginStatus fragment=no fragmentKeys=<none>");
}

// The token goes out as a header: a line break in it would add headers or a second request.
TEST(LoginNavigation, ATokenWithAControlCharacterIsRefusedAndTheCookiesAreRead) {
    // The characters are percent-encoded, so the check has to work on the decoded token: %0D%0A is
    // a line break, %09 a tab and %7F the delete character. The query and the fragment are both
    // covered.
    for (const std::string suffix : {"?ssoid=abc%0D%0AX-Injected:%201", "?ssoid=abc%0Ax", "#ssoid=a%09b",
                                     "?ssoid=a%7Fb&lastLoginDate=d"}) {
        auto verdict = judge(kRedirect + suffix);
        auto* fallback = std::get_if<ReadCookies>(&verdict);
        ASSERT_NE(fallback, nullptr) << suffix;
        // "refused" keeps this case apart from "not-in-url", where no token was present. The key
        // list differs by suffix, so only the start is compared.
        EXPECT_TRUE(fallback->detail.starts_with("token=refused queryKeys=")) << fallback->detail;
    }
}

}  // namespace
}  // namespace session
