/*
 * Checks which targets may be handed over for opening, judged by scheme, by what follows it, and
 * by the characters in the whole text.
 */
#include "shell/open_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OpenRule, OpensOnlyMailTelephoneAndWebAddresses) {
    const struct {
        // A std::string with an explicit length of 22 is needed for the row with a NUL, since a
        // plain literal would end there.
        std::string target;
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
        {"https://example.org/caf\xC3\xA9", true},
        {"https://example.org/a\x7F", false},
        {std::string("https://example.org/\0b", 22), false},
        {"https://example.org/\xC2\x85second", false},
        {"https://example.org/\xC2\x9B" "31m", false},
        {"https://example.org/\xE2\x80\xAE" "fdp.exe", false},
        {"https://example.org/\xE2\x80\xAA", false},
        {"https://example.org/\xE2\x81\xA6x\xE2\x81\xA9", false},
        {"https://example.org/\xC3", false},
    };
    // Valid UTF-8 such as \xC3\xA9 passes, while control characters, text-direction marks and a
    // cut-off sequence are refused.
    for (const auto& c : cases) EXPECT_EQ(shell::may_open(c.target), c.allowed) << c.target;
}

TEST(OpenRule, ATargetOfAMillionCharactersIsJudgedWithoutExhaustingTheStack) {
    EXPECT_TRUE(shell::may_open("https://a" + std::string(1'000'000, 'x')));
}

}  // namespace
