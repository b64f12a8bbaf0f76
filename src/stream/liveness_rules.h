#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace stream {

inline constexpr std::uint64_t kMinDeadAfterMs = 12000;
inline constexpr std::uint64_t kHeartbeatEveryMs = 10000;
inline constexpr std::chrono::milliseconds kRetryLaterHold{60000};

// The wait before reconnect attempt `attempts` (counted from 0): none for the first, then
// 0.5–1 s, 1–2 s, 2–4 s and 2.5–5 s for every further one; `jitter_nanos` picks the point
// in the range.
std::chrono::milliseconds reconnect_delay(std::uint32_t attempts, std::uint64_t jitter_nanos);

// How long a connection may stay silent: 2.4 times the exchange's heartbeat (the smaller of
// the two streams' that are set, clamped to 0.5–30 s), never below 12 s.
std::uint64_t dead_after_ms(std::uint64_t market_heartbeat_ms, std::uint64_t order_heartbeat_ms);

// Text from the exchange made fit for a log line: letters, digits, ".", "-", "_" and ":"
// kept, anything else "?", at most 64 characters.
std::string exchange_log_text(std::string_view text);

}  // namespace stream
