/*
 * Holds the timing arithmetic for reconnects and silent connections, and the cleaning of exchange
 * text for the log. The functions keep no state and read no clock; jitter and heartbeats come from
 * the caller.
 */
#include "stream/liveness_rules.h"

#include <algorithm>

namespace stream {

std::chrono::milliseconds reconnect_delay(std::uint32_t attempts, std::uint64_t jitter_nanos) {
    if (attempts == 0) return std::chrono::milliseconds{0};
    // The shift stops at 6, so a large count cannot overflow it; the 5000 cap already applies from
    // attempt 4 (500 << 4 = 8000). Attempt 1 gives base 1000, hence 500 to 999 ms.
    const std::uint64_t base = std::min<std::uint64_t>(500ull << std::min<std::uint32_t>(attempts, 6), 5000);
    const std::uint64_t half = base / 2;
    const std::uint64_t spread = base - half;
    return std::chrono::milliseconds{half + jitter_nanos % spread};
}

std::uint64_t dead_after_ms(std::uint64_t market_heartbeat_ms, std::uint64_t order_heartbeat_ms) {
    std::uint64_t heartbeat = 0;
    if (market_heartbeat_ms != 0 && order_heartbeat_ms != 0) {
        heartbeat = std::min(market_heartbeat_ms, order_heartbeat_ms);
    } else {
        // At most one is set here, so the larger is that one, or 0 when neither is.
        heartbeat = std::max(market_heartbeat_ms, order_heartbeat_ms);
    }
    if (heartbeat == 0) return kMinDeadAfterMs;
    heartbeat = std::clamp<std::uint64_t>(heartbeat, 500, 30000);
    // Integer arithmetic: 30000 gives 72000, while 5000 or less ends at the 12000 floor.
    return std::max<std::uint64_t>(heartbeat * 24 / 10, kMinDeadAfterMs);
}

std::string exchange_log_text(std::string_view text) {
    constexpr std::size_t kMaxChars = 64;
    std::string safe;
    for (const char c : text.substr(0, kMaxChars)) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '-' || c == '_' || c == ':';
        safe.push_back(kept ? c : '?');
    }
    return safe;
}

}  // namespace stream
