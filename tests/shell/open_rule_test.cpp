#include "shell/open_rule.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenRule, OpensOnlyMailTelephoneAndWebAddresses) {
    const struct {
        const char* target;
        bool allowed;
    } cases[] = {
        {"https://www.betfair.com/exchange", true},
        {"http://example.org/a", true},
        {"mailto:support@kelvarin.app", true},
        {"tel:+441234", false},
        {"tel:441234", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://x", false},
        {"ftp://example.org/", false},
        {"https://example.org/\nsecond", false},
        {" https://example.org/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::may_open(c.target), c.allowed) << c.target;
}

}  // namespace
