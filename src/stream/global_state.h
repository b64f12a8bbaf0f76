#pragma once

#include "stream/mono_clock.h"
#include "stream/subscription_params.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace stream {

// The process-wide stream state: written by the supervisor and the stream commands, read by
// the connection log. Starts all empty, zero and false.
struct GlobalState {
    // Ids left out of the last computed union.
    std::vector<std::string> capped_markets;
    // The subscription a reconnect uses.
    std::optional<SubscriptionParams> last_params;
    // The Stream API's resume points; clearing them makes the next subscription start from images.
    std::optional<std::string> market_initial_clk;
    std::optional<std::string> market_clk;
    std::optional<std::string> order_initial_clk;
    std::optional<std::string> order_clk;
    std::optional<std::string> connection_id;
    // The last stream line other than a heartbeat acknowledgement.
    std::optional<MonoInstant> last_message_at;
    // Back-off attempts; saturating.
    std::uint32_t reconnect_attempts = 0;
    bool stream_connected = false;

    // The next subscription then starts from full images.
    void clear_clocks() {
        market_initial_clk.reset();
        market_clk.reset();
        order_initial_clk.reset();
        order_clk.reset();
    }
};

// GLOBAL, locked: the state is reachable for as long as this lives.
struct LockedGlobal {
    std::unique_lock<std::mutex> lock;
    GlobalState& state;

    GlobalState* operator->() const { return &state; }
};

// Locks GLOBAL, creating it on first use. A C++ mutex is never left poisoned: a thread that
// dies holding it ends the process, so this is simply the lock.
LockedGlobal safe_lock_global();

}  // namespace stream
