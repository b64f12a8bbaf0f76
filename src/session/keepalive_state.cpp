/*
 * Decides whose turn it is to send the keep-alive: the web UI's or the native side's. The web UI
 * arms a recipe and claims each send; check_takeover fires once both have been silent for long
 * enough, and record_native_outcome closes the request it started. The functions that take a
 * KeepAliveState lock nothing themselves, so for the process's own state they must run inside
 * with_state.
 */
#include "session/keepalive_state.h"

#include "config/test_exchange.h"
#include "session/login_hosts.h"
#include "session/login_url.h"

#include <algorithm>
#include <mutex>

namespace session::keepalive_native {
namespace {

constexpr std::uint64_t kMinimumGapMs = 60'000;
constexpr std::uint64_t kClaimLifetimeMs = 60'000;
constexpr std::uint64_t kFirstTakeoverMs = 900'000;
constexpr std::uint64_t kRetryAfterFailureMs = 60'000;
constexpr std::uint64_t kNativeIntervalMs = 480'000;

// Test builds may shorten the first take-over, so an end-to-end test sees it fire.
std::uint64_t first_takeover_ms() {
#if KELVARIN_TEST_BUILD
    static const auto shortened = config::test_keepalive_silence_ms();
    if (shortened) return *shortened;
#endif
    return kFirstTakeoverMs;
}

// The floor follows a shortened first take-over: with 5000 ms it is 5000, not 60000, which would
// hold the take-over back.
std::uint64_t real_time_floor_ms() { return std::min(kMinimumGapMs, first_takeover_ms()); }

std::uint64_t wall_elapsed_ms(WallInstant from, WallInstant to) {
    // A wall clock set back counts as no time passed; the cast of a negative difference would give
    // a huge number.
    if (to <= from) return 0;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

// Puts the web UI back in charge, so the next take-over needs the full first silence again. A
// native request in flight keeps its claim.
void mark_keepalive(KeepAliveState& state, KeepAliveClocks now) {
    state.last_keepalive = now;
    state.native_active = false;
    state.native_failures = 0;
}

struct GuardedState {
    std::mutex mutex;
    KeepAliveState state;
};

GuardedState& STATE() {
    static GuardedState guarded;
    return guarded;
}

}  // namespace

bool keepalive_url_allowed(std::string_view url) {
    auto parsed = parse_login_url(url);
    return parsed && parsed->scheme == "https" && parsed->path == "/api/keepAlive" && is_sso_host(parsed->host);
}

void arm(KeepAliveState& state, Recipe recipe, KeepAliveClocks now) {
    state.recipe = std::move(recipe);
    mark_keepalive(state, now);
}

// A gap_ms of 30000 is raised to 60000: a call 59999 ms after the last keep-alive is refused and
// leaves the state as it was, one at 60000 is granted. The larger of the two clocks' readings
// counts.
bool claim(KeepAliveState& state, std::uint64_t gap_ms, KeepAliveClocks now) {
    const std::uint64_t gap = std::max(gap_ms, kMinimumGapMs);
    if (state.last_keepalive) {
        const std::uint64_t elapsed = std::max(stream::elapsed_ms(state.last_keepalive->mono, now.mono),
                                               wall_elapsed_ms(state.last_keepalive->wall, now.wall));
        if (elapsed < gap) return false;
    }
    mark_keepalive(state, now);
    return true;
}

// Keeps last_keepalive, so a claim right after a disarm still has to wait out the gap.
void disarm(KeepAliveState& state) {
    state.recipe.reset();
    state.native_active = false;
}

// Once active, failures 1 to 3 each lead to a retry after a minute; with the fourth the wait
// returns to eight minutes.
std::uint64_t takeover_threshold_ms(bool native_active, std::uint8_t native_failures) {
    if (!native_active) return first_takeover_ms();
    return native_failures >= 1 && native_failures <= 3 ? kRetryAfterFailureMs : kNativeIntervalMs;
}

std::optional<Takeover> check_takeover(KeepAliveState& state, KeepAliveClocks now) {
    if (state.claim_at) {
        // A claim whose outcome was never recorded lapses after a minute, so it cannot block
        // take-overs for good.
        if (stream::elapsed_ms(*state.claim_at, now.mono) < kClaimLifetimeMs) return std::nullopt;
        state.claim_at.reset();
    }
    if (!state.recipe || !state.last_keepalive) return std::nullopt;
    // For a threshold of 900000, mono 100000 with wall 950000 fires, but mono 20000 with the same
    // wall does not.
    const std::uint64_t threshold = takeover_threshold_ms(state.native_active, state.native_failures);
    const std::uint64_t mono = stream::elapsed_ms(state.last_keepalive->mono, now.mono);
    const std::uint64_t wall = wall_elapsed_ms(state.last_keepalive->wall, now.wall);
    // A wall clock that jumps ahead alone never fires before a minute of real time.
    if (mono < real_time_floor_ms() || std::max(mono, wall) < threshold) return std::nullopt;
    // Set at the start of the request, so the next interval runs from here and not from the
    // outcome.
    state.last_keepalive = now;
    state.native_active = true;
    state.claim_at = now.mono;
    return Takeover{*state.recipe, mono, wall};
}

void record_native_outcome(KeepAliveState& state, bool succeeded) {
    state.claim_at.reset();
    if (succeeded) {
        state.native_failures = 0;
    } else if (state.native_failures < 255) {
        // Stopping at 255 keeps the counter from wrapping to 0 and passing through 1 to 3 again,
        // which would bring back the one-minute retries.
        ++state.native_failures;
    }
}

// The mutex is not recursive: `change` must call neither with_state nor the disarm without
// arguments.
void with_state(const std::function<void(KeepAliveState&)>& change) {
    auto& guarded = STATE();
    std::lock_guard lock(guarded.mutex);
    change(guarded.state);
}

KeepAliveClocks clocks_now() { return {stream::MonoClock::now(), std::chrono::system_clock::now()}; }

void disarm() {
    with_state([](KeepAliveState& state) { disarm(state); });
}

}  // namespace session::keepalive_native
