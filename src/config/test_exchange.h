#pragma once

#if KELVARIN_TEST_BUILD

#include <cstdint>
#include <optional>
#include <string>

namespace config {

// Test builds only: the fake exchange an end-to-end test started, as the test names it in the
// environment. Production builds have none of this.

// "https://127.0.0.1:PORT", from KELVARIN_TEST_EXCHANGE_HTTPS_PORT (digits only), when set.
std::optional<std::string> test_exchange_https_origin();

// The PEM text of its CA, from the file KELVARIN_TEST_CA_FILE names, when set and readable.
std::optional<std::string> test_exchange_ca_pem();

// The page silence after which the native keep-alive first takes over, from
// KELVARIN_TEST_KEEPALIVE_SILENCE_MS (digits only, at least 1000), when set.
std::optional<std::uint64_t> test_keepalive_silence_ms();

}  // namespace config

#endif
