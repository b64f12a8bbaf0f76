/*
 * Matches a host and port byte for byte against the fixed host list and the single port, answering
 * an error text on any mismatch; test builds first accept a loopback address with a numeric port.
 */
#include "stream/stream_endpoint.h"

#include <algorithm>

namespace stream {
namespace {

#if KELVARIN_TEST_BUILD
// The fake exchange streams from a loopback port of its choosing.
bool is_test_endpoint(std::string_view host, std::string_view port) {
    return host == "127.0.0.1" && !port.empty() &&
           std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}
#endif

}  // namespace

util::Result<util::Unit> check_stream_endpoint(std::string_view host, std::string_view port) {
#if KELVARIN_TEST_BUILD
    if (is_test_endpoint(host, port)) return util::Unit{};
#endif
    const bool known_host = std::find(kStreamHosts.begin(), kStreamHosts.end(), host) != kStreamHosts.end();
    // Both must match as text, so port "0443" or an empty host is refused.
    if (!known_host || port != kStreamPort) return util::err(std::string(kStreamHostRefused));
    return util::Unit{};
}

}  // namespace stream
