#pragma once

#include "util/result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace orders {

// One betting JSON-RPC call as the order commands hand it over.
struct RpcCall {
    std::string body;  // sent byte for byte
    std::string command;  // "place_order", "cancel_order" or "list_orders": prefixes the log events
    std::string url;
    std::string app_key;
    std::string session_token;
    std::string reference;  // for log lines only
    bool idempotent = false;  // may a request that may have reached the exchange be sent again
    std::uint8_t max_attempts = 1;  // every send counts, the first included
};

using RpcResult = util::Result<nlohmann::json>;
// Called once, on the client's worker thread or on the caller's.
using RpcDone = std::function<void(RpcResult)>;

}  // namespace orders
