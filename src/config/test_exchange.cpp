/*
 * Reads the test settings from environment variables. Each function returns nullopt for an unset
 * or unusable value, so a caller sees no difference between the two.
 */
#include "config/test_exchange.h"

#if KELVARIN_TEST_BUILD

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace config {
namespace {

std::optional<std::uint64_t> digits_of(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    const std::string_view text(value);
    // from_chars would accept "80x" up to the x, so the whole text must be digits first; a number
    // too large for 64 bits is refused further down.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace

std::optional<std::string> test_exchange_https_origin() {
    const auto port = digits_of("KELVARIN_TEST_EXCHANGE_HTTPS_PORT");
    if (!port || *port == 0 || *port > 65535) return std::nullopt;
    return "https://127.0.0.1:" + std::to_string(*port);
}

std::optional<std::string> test_exchange_ca_pem() {
    const char* path = std::getenv("KELVARIN_TEST_CA_FILE");
    if (!path || !*path) return std::nullopt;
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::stringstream pem;
    pem << file.rdbuf();
    return pem.str();
}

std::optional<std::uint64_t> test_keepalive_silence_ms() {
    const auto ms = digits_of("KELVARIN_TEST_KEEPALIVE_SILENCE_MS");
    // 999 is treated as unset, not raised to 1000.
    if (!ms || *ms < 1000) return std::nullopt;
    return ms;
}

}  // namespace config

#endif
