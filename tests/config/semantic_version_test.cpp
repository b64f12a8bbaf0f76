/*
 * Tests the parsing, printing and ordering of version numbers. Texts are parsed into a
 * SemanticVersion or an error, printed back to show that nothing is lost, and compared in both
 * directions. The app's own version goes through the same parser, so a malformed one is noticed
 * here.
 */
#include "config/identity.h"
#include "config/semantic_version.h"

#include <gtest/gtest.h>

namespace {

TEST(SemanticVersion, TheProductVersionParses) {
    const auto version = config::parse_semantic_version(config::kVersion);
    ASSERT_TRUE(version.ok()) << version.error();
    // Both lines must be changed whenever the product version is.
    EXPECT_EQ(*version, (config::SemanticVersion{0, 4, 51, "", ""}));
    EXPECT_EQ(version->to_string(), "0.4.51");
}

TEST(SemanticVersion, ParsesPreReleaseAndBuild) {
    const auto version = config::parse_semantic_version("1.20.3-rc.1+build.7");
    ASSERT_TRUE(version.ok());
    EXPECT_EQ(*version, (config::SemanticVersion{1, 20, 3, "rc.1", "build.7"}));
    EXPECT_EQ(version->to_string(), "1.20.3-rc.1+build.7");
}

TEST(SemanticVersion, RefusesMalformedText) {
    // Besides missing and surplus parts, this covers a leading zero, empty identifiers after "-",
    // "+" or between dots, outer spaces, a minus sign, and a number too large for 64 bits, which
    // must be refused and not wrap around.
    for (const char* text : {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3+", "1..3", "1.2.3-a..b",
                             " 1.2.3", "1.2.3 ", "-1.2.3", "1.2.99999999999999999999"}) {
        const auto version = config::parse_semantic_version(text);
        EXPECT_FALSE(version.ok()) << text;
        if (!version.ok()) {
            EXPECT_NE(version.error().find("invalid semantic version"), std::string::npos);
        }
    }
}

TEST(SemanticVersion, OrdersByPrecedence) {
    // Numbers are compared by value, so 9 comes before 10 and beta.2 before beta.11. A pre-release
    // comes before its release, a numeric identifier before a word, and a shorter list before a
    // longer one that begins the same.
    const struct {
        const char* older;
        const char* newer;
    } cases[] = {
        {"0.4.51", "0.4.52"},        {"0.4.51", "0.5.0"},         {"0.9.99", "1.0.0"},
        {"0.4.9", "0.4.10"},         {"1.0.0-rc.1", "1.0.0"},     {"1.0.0-alpha", "1.0.0-alpha.1"},
        {"1.0.0-alpha.1", "1.0.0-alpha.beta"}, {"1.0.0-beta.2", "1.0.0-beta.11"}, {"1.0.0-beta", "1.0.0-rc.1"},
    };
    for (const auto& [older_text, newer_text] : cases) {
        const auto older = config::parse_semantic_version(older_text);
        const auto newer = config::parse_semantic_version(newer_text);
        ASSERT_TRUE(older.ok() && newer.ok()) << older_text << " " << newer_text;
        EXPECT_LT(config::compare_precedence(*older, *newer), 0) << older_text << " < " << newer_text;
        // The swapped call catches a comparison that gives the same sign whichever way round it is
        // asked.
        EXPECT_GT(config::compare_precedence(*newer, *older), 0) << newer_text << " > " << older_text;
    }
    // Build text has no part in precedence: the two versions differ only there and compare as
    // equal.
    const auto plain = config::parse_semantic_version("0.4.51");
    const auto built = config::parse_semantic_version("0.4.51+build.9");
    EXPECT_EQ(config::compare_precedence(*plain, *built), 0);
}

}  // namespace
