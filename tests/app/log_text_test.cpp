#include "app/log_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string input;
    std::string want;
};

TEST(LogText, StripControlsDropsC0DelAndC1AndCountsCodePoints) {
    const Case cases[] = {
        {"plain", "ok", "ok"},
        {"line break and tab", "a\nb\tc\r", "abc"},
        {"DEL and C1", "a\x7f" "b\xc2\x80" "c\xc2\x9f" "d\xc2\xa0", "abcd\xc2\xa0"},
        {"non-ASCII kept", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"invalid byte replaced", "a\xff" "b", "a\xef\xbf\xbd" "b"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::strip_controls(c.input, 200), c.want) << c.name;
    EXPECT_EQ(app::strip_controls(std::string(250, 'x'), 200), std::string(200, 'x'));
    // The cap counts characters, not bytes, and controls do not use it up.
    EXPECT_EQ(app::strip_controls("\n\n\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9");
}

TEST(LogText, LongRunsOfTokenCharactersAreRedacted) {
    const std::string nineteen = "abcdefghij012345678";
    const Case cases[] = {
        {"19 stays", nineteen, nineteen},
        {"20 goes", nineteen + "9", "[redacted]"},
        {"plus slash equals count", "ssoid=" + nineteen + "+/==", "[redacted]"},
        {"split by a space", nineteen + " " + nineteen, nineteen + " " + nineteen},
        {"in a sentence", "token " + nineteen + "Z, then ok", "token [redacted], then ok"},
        {"two runs", nineteen + "Z-" + nineteen + "Z", "[redacted]-[redacted]"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(app::redact_long_runs(c.input), c.want) << c.name;
}

TEST(LogText, UrlCredentialsAreRedacted) {
    const Case cases[] = {
        {"user and password", "GET https://trader:hunter2@api.example.com/x failed",
         "GET https://[redacted]@api.example.com/x failed"},
        {"no credentials", "see https://example.com/a@b", "see https://example.com/a@b"},
        {"two urls", "ws://a:b@h1 and http://c@h2/", "ws://[redacted]@h1 and http://[redacted]@h2/"},
        {"at sign in the password", "https://u:p@ss@host/", "https://[redacted]@host/"},
        {"no scheme", "mail me at trader@example.com", "mail me at trader@example.com"},
        {"ends at a quote", "\"https://x\" then a@b", "\"https://x\" then a@b"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::redact_url_credentials(c.input), c.want) << c.name;
    EXPECT_EQ(app::redact_secrets("https://trader:hunter2@h/?k=abcdefghij0123456789"),
              "https://[redacted]@h/?[redacted]");
}

}  // namespace
