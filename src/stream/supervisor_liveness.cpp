/*
 * Handles the two recurring events of an open connection: a line that is ready and a periodic
 * tick. A line is timed, passed to the line handler and followed by whatever action the handler
 * answers. A tick reports throughput, then runs the silence check, the heartbeat and the liveness
 * report in that order, stopping as soon as one of them has closed the connection. Each path that
 * loses the connection runs the close procedure first and then sets the time of the next
 * reconnect.
 */
#include "stream/global_state.h"
#include "stream/liveness_rules.h"
#include "stream/publish_latency.h"
#include "stream/request_lines.h"
#include "stream/stream_statics.h"
#include "stream/supervisor.h"

#include <algorithm>

namespace stream {

asio::awaitable<void> Supervisor::serve_line() {
    auto line = reader_->take();
    if (!line.ok() || line->empty()) {
        if (!line.ok()) seams_.log("stream-read-failed", "err=" + line.error());
        // Asked before the close procedure, since the reader exists only while the connection is
        // open.
        if (const std::size_t dropped = reader_->dropped_tail_bytes(); dropped > 0) {
            seams_.log("stream-tail-dropped", "bytes=" + std::to_string(dropped));
        }
        co_await close_procedure();
        seams_.log("disconnect", "reason=read-eof-or-ioerror");
        seams_.emit("stream-reconnecting", nullptr);
        // A wake that is already set is kept.
        if (!reconnect_wake_) reconnect_wake_ = next_reconnect_wake();
        co_return;
    }
    // The clock is read once a read of the socket: a read's lines arrived together, and at
    // full flow a read holds dozens of them.
    if (const std::uint64_t reads = reader_->reads(); arrival_read_ != reads) {
        // An empty value differs from any count, so the first line after it is unset reads the
        // clock. If three lines share read 7, the second and third reuse the first one's time.
        arrival_read_ = reads;
        arrived_at_ = seams_.clock.now();
    }
    const LineAction action = lines_.handle(*line, arrived_at_);
    // Requested before the switch, because some actions close the connection and the reader goes
    // with it.
    reader_->read_next();
    switch (action) {
        case LineAction::None:
            break;
        case LineAction::Logout:
            co_await close_procedure();
            // No reconnect stays scheduled after a logout.
            reconnect_wake_.reset();
            break;
        case LineAction::RetryLater: {
            co_await close_procedure();
            seams_.log("retry-later", "delayMs=" + std::to_string(kRetryLaterHold.count()));
            // One instant sets both fields, so the wake comes exactly when the hold ends.
            const MonoInstant hold = seams_.clock.now() + kRetryLaterHold;
            reconnect_wake_ = hold;
            retry_hold_until_ = hold;
            break;
        }
        case LineAction::ResubscribeFromImages: {
            std::optional<SubscriptionParams> copy;
            {
                // The scope releases the lock before the co_await below, where this coroutine may
                // suspend.
                const LockedGlobal global = safe_lock_global();
                copy = global->last_params;
            }
            if (copy) (void)co_await do_reconcile(*copy, true, parked());
            break;
        }
    }
}

asio::awaitable<void> Supervisor::serve_tick() {
    if (seams_.on_tick) seams_.on_tick();
    const bool connected = reader_ != nullptr;
    if (auto summary = throughput_->on_tick(seams_.clock.now(), StreamCounters::current(), SOCKET_EPOCH.load(),
                                            connected, seams_.clock.mono_ms())) {
        seams_.log("stream-throughput", *summary);
    }
    if (!connected) co_return;
    // True means the step closed the connection, so nothing later in the tick may use it.
    if (co_await watchdog()) co_return;
    if (co_await heartbeat()) co_return;
    report_liveness();
}

asio::awaitable<bool> Supervisor::watchdog() {
    std::optional<MonoInstant> last_message_at;
    {
        const LockedGlobal global = safe_lock_global();
        last_message_at = global->last_message_at;
    }
    // Silence and limit are kept in members because the liveness report of the same tick sends
    // them.
    silence_ms_ = last_message_at ? elapsed_ms(*last_message_at, seams_.clock.now()) : 0;
    dead_after_ms_ = dead_after_ms(SERVER_HEARTBEAT_MCM_MS.load(), SERVER_HEARTBEAT_OCM_MS.load());
    // Without a first message there is nothing to measure from, so the connection is left open.
    // Silence equal to the limit already counts as dead.
    if (!last_message_at || silence_ms_ < dead_after_ms_) co_return false;
    co_await close_procedure();
    seams_.log("disconnect", "reason=watchdog-stale");
    seams_.emit("stream-reconnecting", nullptr);
    reconnect_wake_ = next_reconnect_wake();
    co_return true;
}

asio::awaitable<bool> Supervisor::heartbeat() {
    const MonoInstant now = seams_.clock.now();
    const bool connected = safe_lock_global()->stream_connected;
    // With no heartbeat sent yet, one is due at once.
    const bool due = connected && (!heartbeat_sent_at_ || elapsed_ms(*heartbeat_sent_at_, now) >= kHeartbeatEveryMs);
    if (!due) co_return false;
    // Set before the writer is checked, so a tick without a writer also starts a new interval.
    heartbeat_sent_at_ = now;
    if (!slots_.writer) co_return false;
    // Zero means no heartbeat is outstanding, so a clock reading of 0 is stored as 1. It is stored
    // before the write, which may suspend.
    HEARTBEAT_SENT_AT_MONO_MS.store(std::max<std::uint64_t>(seams_.clock.mono_ms(), 1));
    auto written = co_await write_line(*slots_.writer, heartbeat_line());
    if (written) co_return false;
    co_await close_procedure();
    seams_.log("disconnect", "reason=heartbeat-write-failed err=" + written.error());
    seams_.emit("stream-reconnecting", nullptr);
    reconnect_wake_ = next_reconnect_wake();
    co_return true;
}

void Supervisor::report_liveness() {
    if (!publish_time_noted()) return;
    const std::int64_t latency = publish_latency_ms(seams_.clock.wall_ms(), seams_.clock.now());
    // An unknown latency is the smallest 64-bit value, so no event is sent. An unknown round trip
    // does not stop the event; it goes out as null.
    if (latency == kUnknownMs) return;
    const std::int64_t rtt = LAST_HEARTBEAT_RTT_MS.load();
    seams_.emit("stream-alive", {{"sinceLastMsgMs", silence_ms_},
                                 {"latencyMs", latency},
                                 {"rttMs", rtt == kUnknownMs ? nlohmann::json(nullptr) : nlohmann::json(rtt)},
                                 {"deadAfterMs", dead_after_ms_}});
}

}  // namespace stream
