#pragma once

#include "stream/command_queue.h"
#include "stream/mono_clock.h"
#include "stream/stream_connection.h"
#include "stream/subscription_params.h"
#include "util/result.h"

#include <asio/awaitable.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace stream {

// Where each passed-on line goes, with its line end and when it arrived; urgent lines are
// delivered at once.
using StreamLineSink = std::function<void(std::string_view line, bool urgent, MonoInstant arrived_at)>;

// Opens the connection into the slots: TCP, TLS, authentication and subscriptions.
using DialStream = std::function<asio::awaitable<util::Result<util::Unit>>(
    ConnectionSlots& slots, SubscriptionParams params, std::chrono::milliseconds connect_timeout)>;

// The supervisor's time: tests pass a clock they move by hand.
struct SupervisorClock {
    std::function<MonoInstant()> now;
    // Milliseconds since a fixed origin: heartbeat round trips and uptime.
    std::function<std::uint64_t()> mono_ms;
    // Milliseconds since the Unix epoch, compared with the exchange's publish times.
    std::function<std::int64_t()> wall_ms;
    // The sub-second nanoseconds of the wall clock: where in its range a back-off falls.
    std::function<std::uint64_t()> jitter_nanos;
    // Completes at `deadline` of this clock, or early when cancelled.
    std::function<asio::awaitable<void>(MonoInstant deadline)> wait_until;
};

SupervisorClock system_supervisor_clock();

struct SupervisorSeams {
    SupervisorClock clock;
    DialStream dial;
    std::function<void(std::string_view event, std::string_view detail)> log;
    // Through the emission gate.
    std::function<void(std::string event, nlohmann::json payload)> emit;
    StreamLineSink sink;
    // Every line of the socket's latest read has been handled, or reading stops: lines the
    // sink gathered go on now. Empty where the sink keeps nothing.
    std::function<void()> read_drained;
    // Runs first on every 2-second tick.
    std::function<void()> on_tick;
    // The exchange refused the session.
    std::function<void()> on_invalid_session;
    std::function<bool()> shutting_down;
    // The application's version, for the "connected" log line.
    std::string version;
};

// The task that owns the Stream API connection: serves its commands, the socket's lines, a
// 2-second tick and the reconnect timer, in that order when several are ready. Ends when the
// command queue is closed. Run every call on one strand.
asio::awaitable<void> connection_supervisor(SupervisorSeams seams, std::shared_ptr<CommandQueue> commands);

}  // namespace stream
