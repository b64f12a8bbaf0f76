#include "stream/stream_endpoint.h"

#include <algorithm>

namespace stream {

util::Result<util::Unit> check_stream_endpoint(std::string_view host, std::string_view port) {
    const bool known_host = std::find(kStreamHosts.begin(), kStreamHosts.end(), host) != kStreamHosts.end();
    if (!known_host || port != kStreamPort) return util::err(std::string(kStreamHostRefused));
    return util::Unit{};
}

}  // namespace stream
