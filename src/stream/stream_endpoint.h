#pragma once

#include "util/result.h"

#include <array>
#include <string_view>

namespace stream {

// The exchange's Stream API hosts: the main domain's and the Brazilian domain's (every
// jurisdiction streams from one of the two), dialled on port 443 only.
inline constexpr std::array<std::string_view, 2> kStreamHosts = {"stream-api.betfair.com",
                                                                 "stream-api.betfair.bet.br"};
inline constexpr std::string_view kStreamPort = "443";

inline constexpr std::string_view kStreamHostRefused = "BLOCKED|stream host not allowed";

// The session token goes only to the exchange: a host and port from a window are taken only
// when they are exactly one of the exchange's stream endpoints.
util::Result<util::Unit> check_stream_endpoint(std::string_view host, std::string_view port);

}  // namespace stream
