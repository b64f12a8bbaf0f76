#include "app/version_floor.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using app::SemverTriple;

TEST(VersionFloor, ParsesTheTripleAndIgnoresPrefixesSuffixesAndExtraParts) {
    const struct {
        const char* text;
        std::optional<SemverTriple> want;
    } cases[] = {
        {"1.2.3", SemverTriple{1, 2, 3}},
        {"  1.2.3\n", SemverTriple{1, 2, 3}},
        {"vv1.2.3", SemverTriple{1, 2, 3}},
        {"V1.2.3", std::nullopt},
        {"0.4.20-beta", SemverTriple{0, 4, 20}},
        {"0.4.20+build.7", SemverTriple{0, 4, 20}},
        {"1.2.3.4", SemverTriple{1, 2, 3}},
        {"18446744073709551615.0.0", SemverTriple{18446744073709551615ull, 0, 0}},
        {"18446744073709551616.0.0", std::nullopt},
        {"1.2", std::nullopt},
        {"1..3", std::nullopt},
        {"1.2.", std::nullopt},
        {"1.2.x", std::nullopt},
        {"1. 2.3", std::nullopt},
        {"1.2.+3", std::nullopt},
        {"", std::nullopt},
        {"latest", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(app::parse_semver_triple(c.text), c.want) << c.text;
}

TEST(VersionFloor, OlderVersionsFailAndUnreadableOnesPass) {
    const struct {
        const char* version;
        bool meets;
    } cases[] = {
        {"0.4.20", true}, {"0.4.19", false}, {"0.5.0", true},  {"v0.4.21", true},    {"0.4", true},
        {"latest", true}, {"0.4.20-rc1", true}, {"0.3.99", false}, {"1.0.0", true}, {"0.4.9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(app::version_meets_floor(c.version), c.meets) << c.version;
}

}  // namespace
