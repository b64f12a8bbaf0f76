#pragma once

#include "stream/mono_clock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace session::keepalive_native {

// The keep-alive request the web UI armed.
struct Recipe {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    bool operator==(const Recipe&) const = default;
};

using WallInstant = std::chrono::system_clock::time_point;

// Read before the state is locked.
struct KeepAliveClocks {
    stream::MonoInstant mono;
    WallInstant wall;
};

struct KeepAliveState {
    std::optional<Recipe> recipe;
    // A native request is in flight since then.
    std::optional<stream::MonoInstant> claim_at;
    // The last keep-alive by either side, or the last arm.
    std::optional<KeepAliveClocks> last_keepalive;
    bool native_active = false;
    std::uint8_t native_failures = 0;
};

// https, exactly "/api/keepAlive", on one of the exchange's single-sign-on hosts.
bool keepalive_url_allowed(std::string_view url);

void arm(KeepAliveState& state, Recipe recipe, KeepAliveClocks now);
// Whether the web UI may send a keep-alive now: none by either side within the gap (at
// least 60 s); a grant counts as one.
bool claim(KeepAliveState& state, std::uint64_t gap_ms, KeepAliveClocks now);
void disarm(KeepAliveState& state);

// How long the web UI's silence must last before the native side sends.
std::uint64_t takeover_threshold_ms(bool native_active, std::uint8_t native_failures);

struct Takeover {
    Recipe recipe;
    std::uint64_t mono_elapsed_ms;
    std::uint64_t wall_elapsed_ms;
};

// The supervisor tick's decision; when it fires the state records the claim.
std::optional<Takeover> check_takeover(KeepAliveState& state, KeepAliveClocks now);

// A native request ended: the claim goes, failures count up (to 255) or back to 0.
void record_native_outcome(KeepAliveState& state, bool succeeded);

// STATE: the process's keep-alive state; `change` runs under its lock and must not wait.
void with_state(const std::function<void(KeepAliveState&)>& change);
KeepAliveClocks clocks_now();

// Withdraws the recipe; also the supervisor's answer to INVALID_SESSION_INFORMATION.
void disarm();

}  // namespace session::keepalive_native
