/*
 * Pins the URL allow list from three sides: the exact text and order of its patterns, the URLs
 * that the list admits as a whole, and what single feed entries admit on their own. The whole-list
 * checks go through a helper that asks the matcher about one pattern after another. The last test
 * picks entries by index, so it depends on the order that the first test fixes.
 */
#include "config/http_scope.h"
#include "shell/url_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One matching pattern is enough, so order has no effect here, and a broad entry can admit a URL
// that a narrower one refuses.
bool allowed(const std::string& url) {
    const auto& list = config::http_allow_list();
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& pattern) { return shell::url_pattern_matches(pattern, url); });
}

TEST(HttpScope, ListsTheDeployedPatternsInOrder) {
    const std::vector<std::string> expected = {
        "https://*.betfair.com/*",
        "https://*.betfair.es/*",
        "https://*.betfair.it/*",
        "https://*.betfair.ro/*",
        "https://*.betfair.se/*",
        "https://*.betfair.bet.br/*",
        "https://*.betfair.com.br/*",
        "https://api.sofascore.com/api/v1/*",
        "https://gist.githubusercontent.com/kelvarin-app/*",
        "https://*.kelvarin.app/*",
        "https://lmt.fn.sportradar.com/*",
        "https://feed.kelvarin.app/k7Qm2Xv9Lp4Rt8Wn3Yb6Hc1Zd5F/live",
        "https://feed.kelvarin.app/k7Qm2Xv9Lp4Rt8Wn3Yb6Hc1Zd5F/logo/**",
        "https://feed.kelvarin.app/k7Qm2Xv9Lp4Rt8Wn3Yb6Hc1Zd5F/mapping/**",
        "https://feed.kelvarin.app/s2Jh8Nq5Vx1Mc7Kp4Rw9Tb3Gy6L/nav",
    };
    // Vector equality compares length, order and text, so adding, moving or editing an entry fails
    // here until this copy changes too.
    EXPECT_EQ(config::http_allow_list(), expected);
    EXPECT_EQ(config::kFeedSegment.size(), 27u);
    EXPECT_EQ(config::kFeedNavSegment.size(), 27u);
    for (const auto& pattern : config::http_allow_list()) {
        // The matcher answers false for a malformed pattern, so a typo in an entry would show up
        // merely as refused requests. Parsing the entry here reports the error itself.
        const auto parsed = shell::parse_url_pattern(pattern);
        EXPECT_TRUE(parsed.ok()) << parsed.error();
    }
}

// The refused rows each miss in one place: no subdomain before the domain, another API version,
// another host, another account's path, or http in place of https.
TEST(HttpScope, AdmitsOnlyTheDeployedHosts) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://api.betfair.com/exchange/betting/json-rpc/v1", true},
        {"https://identitysso.betfair.com.br/api/login", true},
        {"https://www.betfair.bet.br/", true},
        {"https://betfair.com/", false},
        {"https://api.sofascore.com/api/v1/event/1", true},
        {"https://api.sofascore.com/api/v2/event/1", false},
        {"https://www.sofascore.com/api/v1/event/1", false},
        {"https://gist.githubusercontent.com/kelvarin-app/abc/raw/x.json", true},
        {"https://gist.githubusercontent.com/someone-else/abc/raw/x.json", false},
        {"https://updates.kelvarin.app/latest.json", true},
        {"https://kelvarin.app/", false},
        {"https://lmt.fn.sportradar.com/common/en/x", true},
        // The feed host is also under the product domain.
        {"https://feed.kelvarin.app/anything", true},
        {"http://api.betfair.com/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(allowed(c.url), c.allowed) << c.url;
}

// A wildcard entry already admits the whole feed host, so a check through allowed() would pass
// even with these entries broken. Matching against one entry at a time avoids that.
TEST(HttpScope, FeedEntriesNameTheirOwnPaths) {
    const std::string a = "https://feed.kelvarin.app/k7Qm2Xv9Lp4Rt8Wn3Yb6Hc1Zd5F/";
    const std::string b = "https://feed.kelvarin.app/s2Jh8Nq5Vx1Mc7Kp4Rw9Tb3Gy6L/";
    const auto& list = config::http_allow_list();
    // Must stop the test on failure, because the cases index the list up to 14.
    ASSERT_EQ(list.size(), 15u);
    const struct {
        std::size_t entry;
        std::string url;
        bool matches;
    } cases[] = {
        {11, a + "live", true},       {11, a + "live/x", false},         {11, b + "live", false},
        {12, a + "logo/t/4.png", true}, {12, a + "logox", false},        {13, a + "mapping/teams.json", true},
        {13, a + "mappings", false},  {14, b + "nav", true},             {14, a + "nav", false},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::url_pattern_matches(list[c.entry], c.url), c.matches) << c.url;
}

}  // namespace
