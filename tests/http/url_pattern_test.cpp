/*
 * Tests the matcher that decides whether a URL falls under a pattern made of scheme, host,
 * optional port and path. Tables of pattern, URL and expected answer cover host, then scheme and
 * port, then path, then escaped and dotted spellings. The closing tests cover input that cannot be
 * parsed, on the URL side and on the pattern side, and the fields that a parsed pattern holds.
 */
#include "shell/url_pattern.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* pattern;
    const char* url;
    bool matches;
};

// The four shapes used below: a subdomain wildcard with an open path, a fixed host with a path
// prefix, a prefix ending in a double star, and an exact path without a wildcard.
constexpr const char* kExchange = "https://*.betfair.com/*";
constexpr const char* kApi = "https://api.example.com/api/v1/*";
constexpr const char* kLogo = "https://feed.example.net/SEGMENT/logo/**";
constexpr const char* kLive = "https://feed.example.net/SEGMENT/live";

// The leading "*." stands for one or more whole labels, so "www" and "a.b" pass, while the bare
// domain, an empty label and a longer name that merely ends in the same letters fail. The host
// ends at the first slash, question mark or hash, so a domain appearing after one of these does
// not count. Case is ignored, but a trailing dot and non-ASCII bytes are refused.
TEST(UrlPattern, MatchesHostsBySubdomainWildcard) {
    const MatchCase cases[] = {
        {kExchange, "https://www.betfair.com/", true},
        {kExchange, "https://identitysso.betfair.com/api/login?x=1", true},
        {kExchange, "https://a.b.betfair.com/x", true},
        {kExchange, "https://WWW.BetFair.COM/x", true},
        {kExchange, "https://betfair.com/", false},
        {kExchange, "https://www.betfair.com.evil.com/", false},
        {kExchange, "https://evilbetfair.com/", false},
        {kExchange, "https://evil.com?x=.betfair.com", false},
        {kExchange, "https://evil.com/.betfair.com/", false},
        {kExchange, "https://evil.com#.betfair.com", false},
        {kExchange, "https://www.betfair.com./", false},
        {kExchange, "https://a..betfair.com/", false},
        {kExchange, "https://www.b\xc3\xa9tfair.com/", false},
        {"https://api.example.com/*", "https://api.example.com/x", true},
        {"https://api.example.com/*", "https://www.api.example.com/x", false},
        {"https://api.example.com/*", "https://API.Example.com/x", true},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::url_pattern_matches(c.pattern, c.url), c.matches) << c.url;
}

// A pattern without a port means the scheme's default: https accepts no port or 443, but not 8443
// or 80. The reverse holds too, as a pattern with port 80 accepts an http URL that names none.
// User info is refused even when empty, as in ":@", and so are a backslash or an escaped at sign
// in the host part.
TEST(UrlPattern, RequiresSchemePortAndNoUserInfo) {
    const MatchCase cases[] = {
        {kExchange, "http://www.betfair.com/", false},
        {kExchange, "HTTPS://www.betfair.com/", true},
        {kExchange, "wss://www.betfair.com/", false},
        {kExchange, "ftp://www.betfair.com/", false},
        {kExchange, "https://www.betfair.com:443/", true},
        {kExchange, "https://www.betfair.com:8443/", false},
        {kExchange, "https://www.betfair.com:80/", false},
        {kExchange, "https://user@www.betfair.com/", false},
        {kExchange, "https://user:pw@www.betfair.com/", false},
        {kExchange, "https://:@www.betfair.com/", false},
        {kExchange, "https://www.betfair.com@evil.com/", false},
        {kExchange, "https://www.betfair.com\\@evil.com/", false},
        {kExchange, "https://www.betfair.com%40evil.com/", false},
        {"http://127.0.0.1/*", "http://127.0.0.1/x", true},
        {"http://127.0.0.1/*", "http://127.0.0.1:8080/x", false},
        {"http://127.0.0.1:8080/*", "http://127.0.0.1:8080/x", true},
        {"http://127.0.0.1:8080/*", "http://127.0.0.1/x", false},
        {"http://127.0.0.1:8080/*", "http://127.0.0.1:8081/x", false},
        {"http://127.0.0.1:8080/*", "https://127.0.0.1:8080/x", false},
        {"http://127.0.0.1:80/*", "http://127.0.0.1/x", true},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::url_pattern_matches(c.pattern, c.url), c.matches) << c.url;
}

TEST(UrlPattern, MatchesPathsWithWildcardsAndExactly) {
    const MatchCase cases[] = {
        {kApi, "https://api.example.com/api/v1/x", true},
        {kApi, "https://api.example.com/api/v1/", true},
        {kApi, "https://api.example.com/api/v1/a/b/c?q=1#f", true},
        {kApi, "https://api.example.com/api/v1", false},
        {kApi, "https://api.example.com/api/v2/x", false},
        {kApi, "https://api.example.com/api/v1x", false},
        {kApi, "https://api.example.com/API/v1/x", false},
        {kLogo, "https://feed.example.net/SEGMENT/logo/a/b.png", true},
        {kLogo, "https://feed.example.net/SEGMENT/logo/", true},
        {kLogo, "https://feed.example.net/SEGMENT/logox", false},
        {kLogo, "https://feed.example.net/SEGMENT/logo", false},
        {kLive, "https://feed.example.net/SEGMENT/live", true},
        {kLive, "https://feed.example.net/SEGMENT/live?since=4", true},
        {kLive, "https://feed.example.net/SEGMENT/live/", false},
        {kLive, "https://feed.example.net/SEGMENT/livex", false},
        {kLive, "https://feed.example.net/segment/live", false},
        {"https://h.example.com/a/*/c", "https://h.example.com/a/b/x/c", true},
        {"https://h.example.com/a/*/c", "https://h.example.com/a/b/x/d", false},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::url_pattern_matches(c.pattern, c.url), c.matches) << c.url;
}

// A ".." segment is refused whether written plainly or with %2e, as are escaped slashes,
// backslashes and NUL in the path. Dots that are part of a longer name, as in "..x", are fine, and
// so is a plain "./". Escapes are treated differently by position: %2e in a host counts as a dot,
// so it can complete the right domain or reveal a wrong one, while %6c in a path does not count as
// the letter l.
TEST(UrlPattern, RefusesTraversalInAnySpelling) {
    const MatchCase cases[] = {
        {kApi, "https://api.example.com/api/v1/../v2/x", false},
        {kApi, "https://api.example.com/api/v1/%2e%2e/v2/x", false},
        {kApi, "https://api.example.com/api/v1/%2E%2E/v2/x", false},
        {kApi, "https://api.example.com/api/v1/.%2e/v2/x", false},
        {kApi, "https://api.example.com/api/v1/%2e/x", false},
        {kApi, "https://api.example.com/api/v1/x%2f..%2fy", false},
        {kApi, "https://api.example.com/api/v1/..\\..\\v2", false},
        {kApi, "https://api.example.com/api/v1/x/%5c..", false},
        {kApi, "https://api.example.com/api/v1/%00", false},
        {kApi, "https://api.example.com/api/v1%2fx", false},
        {kApi, "https://api.example.com/api/v1/a%20b", true},
        {kApi, "https://api.example.com/api/v1/..x", true},
        {kApi, "https://api.example.com/api/v1/./x", true},
        {kLive, "https://feed.example.net/SEGMENT/%6cive", false},
        {kExchange, "https://www.betfair%2ecom/", true},
        {kExchange, "https://www.betfair.com%2eevil.com/", false},
        {kExchange, "https://evil.com%23.betfair.com/", false},
        {kExchange, "https://evil.com%2f.betfair.com/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::url_pattern_matches(c.pattern, c.url), c.matches) << c.url;
}

// These must give a plain false: no scheme, no host, a raw space, or port 99999, which is above
// the limit of 65535.
TEST(UrlPattern, RefusesUnparsableUrls) {
    for (const char* url : {"", "www.betfair.com/", "https://", "https:///x", "https://www.betfair.com/a b",
                            "https://www.betfair.com:99999/", "//www.betfair.com/"}) {
        EXPECT_FALSE(shell::url_pattern_matches(kExchange, url)) << url;
    }
}

TEST(UrlPattern, ParsesPatterns) {
    const auto parsed = shell::parse_url_pattern("https://*.Betfair.com/*");
    // Stops the test on failure, since the lines below read through parsed.
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->scheme, "https");
    // The host is stored in lower case and without "*.", which lives on as the any_subdomain flag.
    EXPECT_EQ(parsed->host, "betfair.com");
    EXPECT_TRUE(parsed->any_subdomain);
    // A missing port stays empty instead of being filled in with 443, so the default has to be
    // applied when matching.
    EXPECT_FALSE(parsed->port.has_value());
    EXPECT_EQ(parsed->path, "/*");

    const auto with_port = shell::parse_url_pattern("http://127.0.0.1:8080/api/*");
    ASSERT_TRUE(with_port.ok()) << with_port.error();
    EXPECT_EQ(with_port->port, std::uint16_t{8080});
    EXPECT_FALSE(with_port->any_subdomain);
}

// A star is accepted as the first host label with a domain after it, not alone or in the middle. A
// pattern also needs a path, a port from 1 to 65535 if it has a colon for one, and no query or
// user info.
TEST(UrlPattern, RefusesMalformedPatterns) {
    for (const char* pattern : {"", "*.betfair.com/*", "ftp://x.com/*", "https://x.com", "https://*/x",
                                "https://a.*.com/x", "https://x.com:0/", "https://x.com:70000/",
                                "https://x.com:/", "https://x.com/a?b", "https://user@x.com/"}) {
        const auto parsed = shell::parse_url_pattern(pattern);
        EXPECT_FALSE(parsed.ok()) << pattern;
        // EXPECT_FALSE does not end the loop body, so this guard keeps error() from being read on
        // a pattern that parsed after all.
        if (!parsed.ok()) {
            EXPECT_TRUE(parsed.error().starts_with("invalid url pattern")) << parsed.error();
        }
        EXPECT_FALSE(shell::url_pattern_matches(pattern, "https://x.com/")) << pattern;
    }
}

}  // namespace
