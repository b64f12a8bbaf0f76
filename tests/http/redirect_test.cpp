/*
 * Checks how a request is rewritten when a redirect is followed: which statuses count, then what
 * happens to method, body and headers. Each case builds a fresh request, passes it to
 * follow_redirect, which changes it in place, and inspects the result.
 */
#include "shell/http/redirect.h"

#include <gtest/gtest.h>

namespace {

using shell::http::follow_redirect;
using shell::http::OutgoingRequest;
using shell::http::parse_url;

TEST(Redirect, RecognisesRedirectStatuses) {
    for (long status : {301L, 302L, 303L, 307L, 308L}) EXPECT_TRUE(shell::http::is_redirect_status(status)) << status;
    // Being in the 3xx range is not enough: 300, 304, 305 and 306 must not be followed.
    for (long status : {200L, 300L, 304L, 305L, 306L, 400L}) EXPECT_FALSE(shell::http::is_redirect_status(status)) << status;
}

// 303 turns methods other than HEAD into GET, 301 and 302 do so for POST, and 307 and 308 keep
// method and body. Credentials survive only while scheme, host and port all stay the same, so a
// sibling host, a drop to http or port 8443 each removes them.
TEST(Redirect, RewritesTheRequestAsFetchDoes) {
    const struct {
        const char* method;
        long status;
        const char* target;
        const char* method_after;
        bool keeps_body;
        bool keeps_credentials;
    } cases[] = {
        {"POST", 301, "https://a.betfair.com/n", "GET", false, true},
        {"POST", 302, "https://a.betfair.com/n", "GET", false, true},
        {"POST", 303, "https://a.betfair.com/n", "GET", false, true},
        {"PUT", 303, "https://a.betfair.com/n", "GET", false, true},
        {"HEAD", 303, "https://a.betfair.com/n", "HEAD", false, true},
        {"PUT", 302, "https://a.betfair.com/n", "PUT", true, true},
        {"POST", 307, "https://a.betfair.com/n", "POST", true, true},
        {"POST", 308, "https://b.betfair.com/n", "POST", true, false},
        {"GET", 302, "http://a.betfair.com/n", "GET", false, false},
        {"GET", 302, "https://a.betfair.com:8443/n", "GET", false, false},
    };
    for (const auto& c : cases) {
        // GET and HEAD start without a body, so a false keeps_body in those rows means there was
        // none to drop.
        OutgoingRequest request{parse_url("https://a.betfair.com/x").value(), c.method,
                                {{"Authorization", "Bearer t"},
                                 {"X-Authentication", "token"},
                                 {"X-Application", "key"},
                                 {"Cookie", "ssoid=token"},
                                 {"Content-Type", "text/plain"},
                                 {"X-Keep", "1"}},
                                std::string(c.method) == "GET" || std::string(c.method) == "HEAD"
                                    ? std::nullopt
                                    : std::optional<std::string>("body")};
        follow_redirect(request, c.status, parse_url(c.target).value());
        const std::string label = std::string(c.method) + " " + std::to_string(c.status) + " " + c.target;
        EXPECT_EQ(request.method, c.method_after) << label;
        EXPECT_EQ(request.url.text, c.target) << label;
        EXPECT_EQ(request.body.has_value(), c.keeps_body) << label;
        // Content-Type follows the method, not the body: a GET that stays GET keeps it, while a
        // POST turned into GET loses it. The std::string makes this a comparison of text rather
        // than of pointers.
        EXPECT_EQ(shell::http::has_header(request.headers, "content-type"), c.method_after == std::string(c.method))
            << label;
        // The names are lower case here but mixed case in the request, so the lookup has to ignore
        // case.
        for (const auto* credential : {"authorization", "x-authentication", "x-application", "cookie"}) {
            EXPECT_EQ(shell::http::has_header(request.headers, credential), c.keeps_credentials) << label << " " << credential;
        }
        // An ordinary header must survive even a cross-origin redirect, which catches code that
        // clears the whole list.
        EXPECT_TRUE(shell::http::has_header(request.headers, "x-keep")) << label;
    }
}

}  // namespace
