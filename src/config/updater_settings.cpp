/*
 * Picks the updater's settings at compile time: environment values or the header's constants.
 */
#include "config/updater_settings.h"

#include <cstdlib>

namespace config {

UpdaterSettings updater_settings() {
#if KELVARIN_TEST_BUILD
    UpdaterSettings settings;
    const char* endpoint = std::getenv("KELVARIN_TEST_UPDATER_ENDPOINT");
    // An endpoint without this prefix is dropped, leaving the list empty.
    if (endpoint && std::string_view(endpoint).starts_with("http://127.0.0.1:")) settings.endpoints.emplace_back(endpoint);
    if (const char* pubkey = std::getenv("KELVARIN_TEST_UPDATER_PUBKEY")) settings.pubkey = pubkey;
    return settings;
#else
    return {{std::string(kUpdateEndpoint)}, std::string(kUpdatePublicKey)};
#endif
}

}  // namespace config
