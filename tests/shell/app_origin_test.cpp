/*
 * Checks that page URLs are built on the app's own scheme and host, and that the same origin is
 * recognised again in a full URI.
 */
#include "shell/app_origin.h"

#include <gtest/gtest.h>

namespace {

TEST(AppOrigin, BuildsPageUrls) {
    EXPECT_EQ(shell::app_url("index.html"), "kelvarin://localhost/index.html");
    // A leading slash in the path is not doubled.
    EXPECT_EQ(shell::app_url("/radar.html?matchId=4"), "kelvarin://localhost/radar.html?matchId=4");
    EXPECT_EQ(shell::app_url(""), "kelvarin://localhost/");
}

TEST(AppOrigin, RecognisesOnlyTheExactOrigin) {
    const struct {
        const char* uri;
        bool app;
    } cases[] = {
        {"kelvarin://localhost/index.html", true},
        {"kelvarin://localhost", true},
        {"kelvarin://localhost/#/market", true},
        {"kelvarin://localhost?x", true},
        {"kelvarin://localhost.evil.com/index.html", false},
        {"kelvarin://localhost:8080/index.html", false},
        {"kelvarin://other/index.html", false},
        {"https://localhost/index.html", false},
        {"https://identitysso.betfair.com/view/login", false},
        {"about:blank", false},
        {"", false},
    };
    // The origin must be followed by the end of the text, a slash or a question mark. A bare
    // prefix test would accept localhost.evil.com and localhost:8080.
    for (const auto& c : cases) EXPECT_EQ(shell::is_app_url(c.uri), c.app) << c.uri;
}

}  // namespace
