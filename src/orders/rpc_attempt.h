#pragma once

#include "net/https_request.h"
#include "orders/retry_policy.h"
#include "orders/rpc_call.h"

#include <chrono>
#include <string>

namespace orders {

struct TransportSettings {
    std::chrono::milliseconds connect_timeout;
    std::chrono::milliseconds request_timeout;
    std::chrono::seconds idle_keep;
    std::chrono::seconds tcp_keepalive;
};

// The headers of every send of a call.
net::HeaderPairs rpc_headers(const RpcCall& call);

// One send of a call to `url`: put on the wire at most once, a resend on a fresh connection
// refused.
net::HttpsPost rpc_post(const RpcCall& call, const std::string& url, const TransportSettings& settings);

// What one send came to, in the retry table's terms.
AttemptOutcome attempt_outcome(net::HttpsOutcome outcome);

}  // namespace orders
