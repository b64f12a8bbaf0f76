#include "app/log_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string input;
    std::string want;
};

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
