#pragma once

#include "orders/rpc_call.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orders {

inline constexpr std::string_view kClientBuildFailed = "failed to build betting rpc client";

// Posts `body` to the betting endpoint through the process's one pooled client, created on the
// first call, and answers `done` with the JSON answer or a classified error. Never blocks.
void send_betting_rpc(std::string body, std::string command, std::string url, std::string app_key,
                      std::string session_token, std::string reference, bool idempotent, std::uint8_t max_attempts,
                      RpcDone done);

}  // namespace orders
