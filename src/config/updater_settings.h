#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace config {

// What the updater trusts: the one manifest address every installation asks, and the minisign
// public key (the Base64 encoding of its two-line key file) that must have signed a package.
struct UpdaterSettings {
    std::vector<std::string> endpoints;
    std::string pubkey;
};

// Deployment settings: the raw form of the manifest snippet under the maker's account, and the
// maker's release key (its secret half never enters this repository).
inline constexpr std::string_view kUpdateEndpoint =
    "https://gist.githubusercontent.com/kelvarin-app/9e4b2c7a1f6d3e8/raw/latest.json";
inline constexpr std::string_view kUpdatePublicKey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXk6IEQ5RkIyOEJFRTExQzYzNEQKUldSTll4emh2aWo3MlU0K0NNYUM5T2xOL2Vj"
    "MDQ2aVcwc0c3QUJPb2hVcXVKZllDUUx5L0t2NjcK";

// The compiled-in settings. A test build never asks the real endpoint: it takes a loopback
// endpoint ("http://127.0.0.1:...") and a test key from KELVARIN_TEST_UPDATER_ENDPOINT and
// KELVARIN_TEST_UPDATER_PUBKEY, and has neither without them.
UpdaterSettings updater_settings();

}  // namespace config
