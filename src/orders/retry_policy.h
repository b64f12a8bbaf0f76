#pragma once

#include "orders/rpc_call.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace orders {

// What one send came to.
struct ConnectFailed {  // nothing of the request left this process
    std::string error;
};
struct SendFailed {  // the request may have reached the exchange
    std::string error;
};
struct Answered {
    long status = 0;
    std::string body;  // empty when the body could not be read
};
struct BodyUnreadable {  // a 2xx answer cut short
    std::string error;
};
using AttemptOutcome = std::variant<ConnectFailed, SendFailed, Answered, BodyUnreadable>;

// A connection-log event: the command name is prefixed by the caller.
struct LogEvent {
    std::string suffix;
    std::string detail;
};

struct RetryStep {
    LogEvent event;
};
struct FinalStep {
    std::optional<LogEvent> event;
    RpcResult result;
};
using Step = std::variant<RetryStep, FinalStep>;

// The retry table: connection failures are retried whenever an attempt is left; other send
// failures and 429/500/502/503/504 only for idempotent calls; 2xx answers never.
Step next_step(const RpcCall& call, std::uint8_t attempt, AttemptOutcome outcome);

// The most of an answer's text an "HTTP|" error carries.
inline constexpr std::size_t kErrorTextBytes = 8 * 1024;

// Caps of outside text in log details.
inline constexpr std::size_t kLogReferenceBytes = 64;
inline constexpr std::size_t kLogHostBytes = 60;
inline constexpr std::size_t kLogTextBytes = 200;

}  // namespace orders
