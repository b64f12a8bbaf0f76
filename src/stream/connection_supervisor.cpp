/*
 * Runs the stream connection from a single coroutine loop that picks one piece of work, finishes
 * it and looks again. A successful dial fills the slots with a reader and a writer;
 * adopt_connection moves the reader into a pump that feeds lines to the loop, while the writer
 * stays in its slot for later subscriptions. Failures drop what is open and set reconnect_wake_,
 * from which the loop dials again using the parameters stored in GLOBAL. GLOBAL is shared with
 * other code, so it is locked in short scopes that end before the next co_await.
 */
#include "stream/connection_supervisor.h"

#include "stream/dial.h"
#include "stream/global_state.h"
#include "stream/liveness_rules.h"
#include "stream/market_ids.h"
#include "stream/market_subscriptions.h"
#include "stream/publish_latency.h"
#include "stream/request_lines.h"
#include "stream/stream_flags.h"
#include "stream/stream_statics.h"
#include "stream/supervisor.h"

#include <asio/experimental/as_tuple.hpp>
#include <asio/experimental/awaitable_operators.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>

#include <algorithm>
#include <limits>

namespace stream {

using namespace asio::experimental::awaitable_operators;

namespace {

constexpr std::chrono::seconds kTickEvery{2};

bool is_blank(std::string_view text) { return trim_white_space(text).empty(); }

// A blank token with markets to stream would only ever fail to authenticate; such parameters
// must never become the ones a reconnect uses.
bool storable(const SubscriptionParams& params) { return !is_blank(params.ssoid) || is_blank(params.market_ids); }

}  // namespace

SupervisorClock system_supervisor_clock() {
    return {
        .now = [] { return MonoClock::now(); },
        .mono_ms = [] { return mono_ms(); },
        .wall_ms =
            [] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                    .count();
            },
        .jitter_nanos =
            [] {
                const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
                // A negative count would give a negative remainder, and the cast below would make
                // it huge; otherwise the result lies between 0 and 999,999,999.
                if (since_epoch.count() < 0) return std::uint64_t{0};
                const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
                return static_cast<std::uint64_t>(nanos % 1000000000);
            },
        .wait_until = [](MonoInstant deadline) -> asio::awaitable<void> {
            asio::steady_timer timer(co_await asio::this_coro::executor, deadline);
            // A cancelled timer hands back its error code in the tuple instead of throwing, which
            // is how the wait ends early.
            co_await timer.async_wait(asio::experimental::as_tuple(asio::use_awaitable));
        },
    };
}

asio::awaitable<void> connection_supervisor(SupervisorSeams seams, std::shared_ptr<CommandQueue> commands) {
    // The supervisor lives in this coroutine's frame, so what it owns lasts until run returns.
    Supervisor supervisor(std::move(seams), std::move(commands), co_await asio::this_coro::executor);
    co_await supervisor.run();
}

Supervisor::Supervisor(SupervisorSeams seams, std::shared_ptr<CommandQueue> commands,
                       const asio::any_io_executor& executor)
    : seams_(std::move(seams)), commands_(std::move(commands)), line_ready_(executor), lines_(seams_) {}

asio::awaitable<void> Supervisor::run() {
    // The first tick fires at once and only starts the statistics.
    const MonoInstant start = seams_.clock.now();
    throughput_.emplace(start, StreamCounters::current(), SOCKET_EPOCH.load());
    next_tick_ = start + kTickEvery;
    // Commands, ticks and the reconnect timer read GLOBAL: the lines handled of a read not yet
    // drained are settled into it first.
    while (true) {
        // Each branch ends by starting over from here, so a command that arrives amid a flood of
        // lines waits for one serve_line, not for the whole read.
        if (!commands_->empty()) {
            lines_.settle();
            co_await serve_commands();
            continue;
        }
        // Tested once the queue was seen empty, so a backlog found by the check above is served
        // even after closing.
        if (commands_->closed()) break;
        if (reader_ && reader_->has_line()) {
            co_await serve_line();
            continue;
        }
        const MonoInstant now = seams_.clock.now();
        // Ticks stay on the 2-second grid: one due at 2 s whose work ends at 7 s puts the next at
        // 8 s.
        if (now >= next_tick_) {
            lines_.settle();
            co_await serve_tick();
            // Ticks missed while busy are skipped, not made up.
            const MonoInstant after = seams_.clock.now();
            while (next_tick_ <= after) next_tick_ += kTickEvery;
            continue;
        }
        if (reconnect_wake_ && now >= *reconnect_wake_) {
            lines_.settle();
            co_await serve_reconnect_timer();
            continue;
        }
        // Sleeps until the earlier of the tick and the reconnect; without a reconnect pending the
        // tick alone bounds the wait.
        const MonoInstant deadline = reconnect_wake_ ? std::min(next_tick_, *reconnect_wake_) : next_tick_;
        co_await (commands_->ready().notified() || line_ready_.notified() || seams_.clock.wait_until(deadline));
    }
    if (reader_) co_await reader_->stop();
    reader_.reset();
    slots_ = {};
}

// Without a hold, or from the very instant it ends, dialling is allowed.
bool Supervisor::parked() const { return retry_hold_until_ && *retry_hold_until_ > seams_.clock.now(); }

asio::awaitable<void> Supervisor::serve_commands() {
    auto batch = commands_->take_all();
    // One Stop decides for the whole batch, wherever it stands: Reconcile, Stop, Reconcile ends
    // stopped, and both reconciles are answered with an error.
    if (std::any_of(batch.begin(), batch.end(), [](const ConnCmd& c) { return std::holds_alternative<Stop>(c); })) {
        co_await stop(batch);
        co_return;
    }
    std::optional<Reconcile> pending;
    // A coalesced forced reconcile still forces the one that runs.
    bool force = false;
    bool deregistered = false;
    for (auto& command : batch) {
        if (auto* leaving = std::get_if<Deregister>(&command)) {
            // The lock is a temporary that ends with this statement, so it is not held across the
            // awaits below.
            lock_market_subscriptions()->erase(leaving->label);
            deregistered = true;
        } else if (auto* reconcile = std::get_if<Reconcile>(&command)) {
            // The newest reconcile runs and the ones before it are answered here, so each reply is
            // sent once. With A forced, then B and C, both A and B get "coalesced" and C runs
            // forced.
            if (pending) pending->reply.send(std::string("coalesced"));
            force = force || reconcile->force;
            pending = std::move(*reconcile);
        }
    }
    if (pending) {
        auto outcome = co_await do_reconcile(pending->params, force, parked());
        pending->reply.send(std::move(outcome));
    }
    // The reconcile's markets were merged before the window left, so its departure is applied
    // after it.
    if (deregistered) co_await apply_deregister(parked());
}

asio::awaitable<void> Supervisor::stop(std::deque<ConnCmd>& batch) {
    // Closing comes before the clearing below, because a live pump's drained callback can still
    // settle lines into GLOBAL.
    co_await drop_connection();
    reconnect_wake_.reset();
    retry_hold_until_.reset();
    // Lowered again so that a later failed dial is not taken for a stopped one, which would get no
    // retry.
    STOP_REQUESTED.store(false);
    {
        const LockedGlobal global = safe_lock_global();
        global->stream_connected = false;
        global->last_params.reset();
        global->last_message_at.reset();
        global->reconnect_attempts = 0;
    }
    forget_publish_time();
    // Answers go out last, so whoever receives one finds the state already cleared.
    for (auto& command : batch) {
        if (auto* reconcile = std::get_if<Reconcile>(&command)) reconcile->reply.send(util::err("stopped"));
        if (auto* stop = std::get_if<Stop>(&command); stop && stop->reply) stop->reply->send(std::string("Stream stopped."));
    }
}

// Settles the cheap cases under the lock, then picks the way to subscribe. An open connection is
// reused even while parked, since the hold concerns new dials; without one the parameters are
// parked or dialled.
asio::awaitable<util::Result<std::string>> Supervisor::do_reconcile(const SubscriptionParams& params, bool force,
                                                                    bool parked) {
    std::optional<util::Result<std::string>> settled;
    {
        const LockedGlobal global = safe_lock_global();
        if (!force && global->stream_connected && reader_ && global->last_params &&
            global->last_params->market_ids == params.market_ids) {
            // The markets are equal but the token may be newer, so the parameters are still stored
            // for the next reconnect. A blank token does not replace a working one.
            if (storable(params)) global->last_params = params;
            global->last_message_at = seams_.clock.now();
            settled = std::string("Union unchanged — no re-subscribe.");
        } else if (!reader_ && is_blank(params.market_ids)) {
            // Blank markets are storable with any token, so no check is needed here.
            global->last_params = params;
            settled = std::string("Empty union — idle.");
        } else if (!global->last_params || global->last_params->market_ids != params.market_ids) {
            // A different set of markets starts its back-off afresh; repeating the same set keeps
            // the count, so repeated requests do not shorten the delays.
            global->reconnect_attempts = 0;
        }
    }
    if (settled) co_return std::move(*settled);
    if (reader_) co_return co_await resubscribe(params);
    if (parked) {
        // Kept in GLOBAL because serve_reconnect_timer dials from there.
        if (storable(params)) safe_lock_global()->last_params = params;
        co_return std::string("Stream parked (connection budget) — will resubscribe automatically.");
    }
    co_return co_await dial_fresh(params);
}

asio::awaitable<util::Result<std::string>> Supervisor::resubscribe(const SubscriptionParams& params) {
    // Starts as a failure, so a missing writer takes the same path as a failed send.
    util::Result<util::Unit> written = util::err("writer missing");
    if (slots_.writer) written = co_await send_market_subscription(*slots_.writer, params.market_ids);
    if (written) {
        // The order subscription is optional: its result is dropped, and the reconcile succeeds on
        // the market subscription alone.
        if (wants_order_subscription(params.market_ids) && slots_.writer) {
            (void)co_await send_order_subscription(*slots_.writer);
        }
        const LockedGlobal global = safe_lock_global();
        if (storable(params)) global->last_params = params;
        global->last_message_at = seams_.clock.now();
        co_return std::string("Subscribed.");
    }
    // The new parameters are not stored on this path; the reconnect timer works out the windows'
    // current markets again before it dials.
    co_await drop_connection();
    seams_.log("disconnect", "reason=resubscribe-failed");
    seams_.emit("stream-reconnecting", nullptr);
    reconnect_wake_ = next_reconnect_wake();
    co_return util::err("re-subscribe failed, reconnecting: " + written.error());
}

asio::awaitable<util::Result<std::string>> Supervisor::dial_fresh(const SubscriptionParams& params) {
    auto dialled = co_await seams_.dial(slots_, params, kConnectTimeout);
    if (dialled) {
        {
            const LockedGlobal global = safe_lock_global();
            global->last_params = params;
            global->last_message_at = seams_.clock.now();
        }
        // A wake left from an earlier failure would otherwise dial a second connection over this
        // one.
        reconnect_wake_.reset();
        co_await adopt_connection();
        seams_.log("connected", "via=fresh v=" + seams_.version);
        co_return std::string("Subscribed (fresh connection).");
    }
    // Checked after the dial, since a stop may be requested while it is under way. The parameters
    // are stored before the wake is set because the timer reads them from GLOBAL.
    if (!STOP_REQUESTED.load() && storable(params)) {
        safe_lock_global()->last_params = params;
        seams_.log("disconnect", "reason=fresh-dial-failed");
        seams_.emit("stream-reconnecting", nullptr);
        reconnect_wake_ = next_reconnect_wake();
    }
    co_return util::err("connect failed, retrying in background: " + dialled.error());
}

asio::awaitable<void> Supervisor::apply_deregister(bool parked) {
    const SubscriptionUnion merged = compute_market_subscription_union();
    bool capped_changed = false;
    {
        const LockedGlobal global = safe_lock_global();
        // Reported when the capped list differs from the last one stored; the flag carries that
        // out of the lock, so the event is emitted without holding GLOBAL.
        if (global->capped_markets != merged.capped) {
            global->capped_markets = merged.capped;
            capped_changed = true;
        }
    }
    if (capped_changed) seams_.emit("stream-markets-capped", merged.capped);

    std::optional<SubscriptionParams> copy;
    {
        const LockedGlobal global = safe_lock_global();
        copy = global->last_params;
    }
    // When the remaining windows still cover the departed one's markets the text is the same, and
    // nothing is sent.
    if (!copy || copy->market_ids == merged.joined) co_return;
    safe_lock_global()->clear_clocks();
    copy->market_ids = merged.joined;
    (void)co_await do_reconcile(*copy, true, parked);
}

asio::awaitable<void> Supervisor::adopt_connection() {
    // Needs both slots filled by a successful dial: the writer and the reader are dereferenced
    // unchecked.
    auto connection = slots_.writer->connection;
    // A read's lines reach GLOBAL together once they are all handled; the pump stops before
    // the supervisor ends.
    auto drained = [this] {
        lines_.settle();
        if (seams_.read_drained) seams_.read_drained();
    };
    reader_ = co_await ReadPump::start(std::move(*slots_.reader), std::move(connection), line_ready_, std::move(drained));
    arrival_read_.reset();
    // The pump now owns the reader, so the moved-from one is cleared from the slot.
    slots_.reader.reset();
}

asio::awaitable<void> Supervisor::drop_connection() {
    // The read stops first, so the TLS close does not race a read in flight.
    if (reader_) co_await reader_->stop();
    reader_.reset();
    slots_.reader.reset();
    co_await graceful_close(slots_.writer);
}

asio::awaitable<void> Supervisor::close_procedure() {
    // Marked disconnected before the close is awaited, so other readers of GLOBAL do not see a
    // live stream meanwhile. Unlike stop, this keeps last_params and leaves any reconnect to the
    // caller.
    safe_lock_global()->stream_connected = false;
    forget_publish_time();
    co_await drop_connection();
}

// Computes the delay from the count so far and then raises it: at 3 attempts the delay is that for
// 3, and 4 is stored. Call it once per failure, as each call counts.
MonoInstant Supervisor::next_reconnect_wake() {
    std::uint32_t attempts = 0;
    {
        const LockedGlobal global = safe_lock_global();
        attempts = global->reconnect_attempts;
        // Stays at the maximum, since wrapping to 0 would bring back the shortest delays.
        if (attempts != std::numeric_limits<std::uint32_t>::max()) global->reconnect_attempts = attempts + 1;
    }
    return seams_.clock.now() + reconnect_delay(attempts, seams_.clock.jitter_nanos());
}

asio::awaitable<void> Supervisor::serve_reconnect_timer() {
    // Cleared before anything can return: a wake left in the past would fire again on the loop's
    // next pass. The idle exits below leave none set.
    reconnect_wake_.reset();
    retry_hold_until_.reset();
    std::optional<SubscriptionParams> copy;
    {
        const LockedGlobal global = safe_lock_global();
        copy = global->last_params;
    }
    if (!copy) {
        seams_.log("stream-idle", "reason=no-last-params");
        co_return;
    }
    const SubscriptionUnion merged = compute_market_subscription_union();
    // Windows may have changed their markets while the stream was down. A blank union does not
    // replace the stored text, so the last markets are dialled again.
    if (!is_blank(merged.joined) && merged.joined != copy->market_ids) {
        const LockedGlobal global = safe_lock_global();
        global->clear_clocks();
        copy->market_ids = merged.joined;
        if (storable(*copy)) global->last_params = *copy;
    }
    if (is_blank(copy->market_ids)) {
        const std::size_t windows = lock_market_subscriptions()->size();
        seams_.log("stream-idle", "reason=no-markets-subscribed windows=" + std::to_string(windows));
        co_return;
    }
    if (!storable(*copy)) {
        seams_.log("stream-idle", "reason=empty-ssoid");
        co_return;
    }
    // Starting from 0, the first failure stores 1 and its retry still uses kConnectTimeout; if
    // that fails too, the count is 2 and the late timeout applies.
    const bool early = safe_lock_global()->reconnect_attempts < 2;
    const std::chrono::milliseconds timeout = early ? kConnectTimeout : kLateReconnectConnectTimeout;
    auto dialled = co_await seams_.dial(slots_, *copy, timeout);
    if (dialled) {
        // Both times restart with the connection, so the gap before it does not count as silence.
        heartbeat_sent_at_ = seams_.clock.now();
        safe_lock_global()->last_message_at = seams_.clock.now();
        co_await adopt_connection();
        seams_.log("connected", "via=reconnect");
        co_return;
    }
    seams_.log("reconnect-failed", "via=reconnect-dial connectTimeoutMs=" + std::to_string(timeout.count()));
    // Each failed dial sets the next wake itself, which keeps the retries going.
    reconnect_wake_ = next_reconnect_wake();
}

}  // namespace stream
