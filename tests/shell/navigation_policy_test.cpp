/*
 * Checks two rules for addresses in app windows: whether a navigation may begin at all, and
 * whether its page may fill the main frame.
 */
#include "shell/navigation_policy.h"

#include <gtest/gtest.h>

namespace {

TEST(NavigationPolicy, AppWindowsShowOnlyAppPages) {
    const struct {
        const char* uri;
        bool may_start;
        bool may_show;
    } cases[] = {
        {"kelvarin://localhost/index.html#/market", true, true},
        {"https://www.betfair.com/exchange", true, false},
        {"data:text/html,hi", true, false},
        {"blob:kelvarin://localhost/1234", true, false},
        {"about:blank", false, false},
        {"about:blank#top", false, false},
        {"about:srcdoc", false, false},
        {"file:///home/trader/bets.csv", false, false},
        {"http://example.com/", false, false},
        {"javascript:alert(1)", false, false},
        {"kelvarin://elsewhere/index.html", false, false},
        {"qxsound://localhost/x.mp3", false, false},
    };
    // The second rule is the narrower one: https, data and blob addresses may start but not take
    // over the main frame, even a blob whose inner origin is the app's.
    for (const auto& c : cases) {
        EXPECT_EQ(shell::may_start_navigation(c.uri), c.may_start) << c.uri;
        EXPECT_EQ(shell::may_show_in_main_frame(c.uri), c.may_show) << c.uri;
    }
}

}  // namespace
