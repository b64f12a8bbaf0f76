#pragma once

#include "shell/invocation.h"
#include "util/bounded_json.h"
#include "util/result.h"

#include <string>
#include <string_view>

namespace shell {

// What the bridge takes from a page, read before any other check: the largest message (a
// settings object, a batch of orders) is far below it.
inline constexpr util::JsonBounds kBridgeMessageBounds{.max_bytes = 16u << 20, .max_depth = 64};

struct BridgeRequest {
    std::string command;
    Json args;
};

// Reads the JSON text of one bridge message, {key, cmd, args}: bounded, well formed and
// carrying `invoke_key`, the key of the window it arrived on.
util::Result<BridgeRequest> read_bridge_request(std::string_view text, std::string_view invoke_key);

}  // namespace shell
