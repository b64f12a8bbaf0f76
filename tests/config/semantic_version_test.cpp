#include "config/identity.h"
#include "config/semantic_version.h"

#include <gtest/gtest.h>

namespace {

TEST(SemanticVersion, TheProductVersionParses) {
    const auto version = config::parse_semantic_version(config::kVersion);
    ASSERT_TRUE(version.ok()) << version.error();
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
    for (const char* text : {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3+", "1..3", "1.2.3-a..b",
                             " 1.2.3", "1.2.3 ", "-1.2.3", "1.2.99999999999999999999"}) {
        const auto version = config::parse_semantic_version(text);
        EXPECT_FALSE(version.ok()) << text;
        if (!version.ok()) {
            EXPECT_NE(version.error().find("invalid semantic version"), std::string::npos);
        }
    }
}

}  // namespace
