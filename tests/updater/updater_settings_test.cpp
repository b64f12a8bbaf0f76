/*
 * Pins the form of the compiled-in update endpoint and key, then checks which values
 * config::updater_settings() hands out. KELVARIN_TEST_BUILD decides which of the last two tests
 * exists: a test build takes endpoint and key from environment variables, while a release build
 * ignores the endpoint variable.
 */
#include "config/updater_settings.h"
#include "shell/updater/minisign.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(UpdaterSettings, TheReleaseEndpointAndKeyHaveTheirForm) {
    // Exact lengths catch a constant that was cut or gained a character, so a planned change of
    // either value must update these numbers too.
    EXPECT_EQ(config::kUpdateEndpoint.size(), 79u);
    EXPECT_TRUE(config::kUpdateEndpoint.starts_with("https://"));
    // Every version on every platform asks the same document.
    EXPECT_EQ(config::kUpdateEndpoint.find("{{"), std::string_view::npos);
    EXPECT_EQ(config::kUpdatePublicKey.size(), 152u);
    EXPECT_TRUE(shell::updater::parse_public_key(config::kUpdatePublicKey).ok());
}

#if KELVARIN_TEST_BUILD
TEST(UpdaterSettings, ATestBuildTakesOnlyALoopbackEndpoint) {
    setenv("KELVARIN_TEST_UPDATER_PUBKEY", "test-key", 1);
    setenv("KELVARIN_TEST_UPDATER_ENDPOINT", "http://127.0.0.1:4321/latest.json", 1);
    EXPECT_EQ(config::updater_settings().endpoints, std::vector<std::string>{"http://127.0.0.1:4321/latest.json"});
    EXPECT_EQ(config::updater_settings().pubkey, "test-key");
    // A host that is not loopback leaves the list empty; there is no fallback to the compiled-in
    // endpoint.
    setenv("KELVARIN_TEST_UPDATER_ENDPOINT", "https://example.invalid/latest.json", 1);
    EXPECT_TRUE(config::updater_settings().endpoints.empty());
    unsetenv("KELVARIN_TEST_UPDATER_ENDPOINT");
    unsetenv("KELVARIN_TEST_UPDATER_PUBKEY");
    EXPECT_TRUE(config::updater_settings().endpoints.empty());
}
#else
TEST(UpdaterSettings, AReleaseBuildUsesTheCompiledInValues) {
    setenv("KELVARIN_TEST_UPDATER_ENDPOINT", "http://127.0.0.1:4321/latest.json", 1);
    // Read while the variable is set, so the checks below prove that it had no effect.
    const auto settings = config::updater_settings();
    unsetenv("KELVARIN_TEST_UPDATER_ENDPOINT");
    EXPECT_EQ(settings.endpoints, std::vector<std::string>{std::string(config::kUpdateEndpoint)});
    EXPECT_EQ(settings.pubkey, config::kUpdatePublicKey);
}
#endif

}  // namespace
