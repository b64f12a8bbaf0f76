/*
 * Checks how an update manifest is read and when it yields a package. parse_update_manifest turns
 * the text into a document or an error; offered_package then weighs that document against the
 * running version and a platform name. Its answer has three forms: a package, a success holding
 * nothing when the version is not newer, or an error when a newer version lacks the platform.
 */
#include "shell/updater/update_manifest.h"

#include <gtest/gtest.h>

namespace {

using namespace shell::updater;

std::string manifest(std::string_view version) {
    return R"({"version":")" + std::string(version) +
           R"(","notes":"Faster ladders","pub_date":"2026-01-01T00:00:00Z","platforms":{"linux-x86_64":)"
           R"({"url":"https://example.invalid/releases/download/v0.4.52/Kelvarin","signature":"c2ln"}}})";
}

const config::SemanticVersion kRunning{0, 4, 51, "", ""};

TEST(UpdateManifest, OffersOnlyAStrictlyNewerVersion) {
    // In semantic versioning 0.4.51-rc.9 comes before 0.4.51, and build metadata such as +build.2
    // has no rank, so neither is newer. 1.0.0-rc.1 is a pre-release too, but of a higher version.
    const struct {
        const char* version;
        bool offered;
    } cases[] = {
        {"0.4.52", true},  {"v0.4.52", true},  {"0.5.0", true},         {"1.0.0-rc.1", true},
        {"0.4.51", false}, {"0.4.50", false},  {"0.4.51-rc.9", false},  {"0.4.51+build.2", false},
        {"0.3.99", false},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_update_manifest(manifest(c.version));
        ASSERT_TRUE(parsed.ok()) << c.version << ": " << parsed.error();
        const auto package = offered_package(*parsed, kRunning, kUpdateTarget);
        ASSERT_TRUE(package.ok()) << c.version;
        EXPECT_EQ(package->has_value(), c.offered) << c.version;
    }
}

TEST(UpdateManifest, KeepsTheDocumentAndItsPackage) {
    const auto parsed = parse_update_manifest(manifest("0.4.52"));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed->notes, "Faster ladders");
    EXPECT_EQ(parsed->pub_date, "2026-01-01T00:00:00Z");
    EXPECT_EQ(parsed->raw["platforms"]["linux-x86_64"]["url"], "https://example.invalid/releases/download/v0.4.52/Kelvarin");
    const auto package = offered_package(*parsed, kRunning, kUpdateTarget);
    ASSERT_TRUE(package.ok() && package->has_value());
    EXPECT_EQ((*package)->signature, "c2ln");
}

TEST(UpdateManifest, ANewerVersionWithoutOurPlatformIsAnError) {
    const auto parsed = parse_update_manifest(
        R"({"version":"0.5.0","platforms":{"windows-x86_64":{"url":"https://x.invalid/a","signature":"c2ln"}}})");
    ASSERT_TRUE(parsed.ok());
    // 0.5.0 is newer than 0.4.51, so the missing platform must surface as an error and not pass
    // for "no update".
    const auto package = offered_package(*parsed, kRunning, kUpdateTarget);
    ASSERT_FALSE(package.ok());
    EXPECT_EQ(package.error(), "the update manifest has no package for linux-x86_64");
}

TEST(UpdateManifest, RefusesMalformedDocuments) {
    // The bodies go wrong at different depths: no JSON at all, the wrong top-level type, missing
    // or mistyped fields, a two-part version, and a platform entry that is no object or lacks its
    // signature.
    for (const char* body : {
             "", "[]", "{}", R"({"version":5,"platforms":{}})", R"({"version":"0.5","platforms":{}})",
             R"({"version":"0.5.0"})", R"({"version":"0.5.0","platforms":{"linux-x86_64":"x"}})",
             R"({"version":"0.5.0","platforms":{"linux-x86_64":{"url":"https://x.invalid/a"}}})",
         }) {
        EXPECT_FALSE(parse_update_manifest(body).ok()) << body;
    }
}

TEST(UpdateManifest, RefusesADocumentNestedBeyondWhatCanBeHandedOn) {
    // 300,000 levels against a limit of 64. The rest of the document is complete, so depth alone,
    // even in an extra field, causes the refusal.
    const std::string deep = std::string(300'000, '[') + std::string(300'000, ']');
    const auto parsed = parse_update_manifest(R"({"version":"0.5.0","extra":)" + deep +
                                              R"(,"platforms":{"linux-x86_64":{"url":"https://x.invalid/a","signature":"c2ln"}}})");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error(), "the update manifest is not readable: JSON is nested deeper than 64 levels");
}

}  // namespace
