/*
 * Turns each line read from the exchange stream into counters, log entries, window events and one
 * action for the connection. A line is classified, mended and classified again if its UTF-8 is
 * broken, then handled from the resulting facts. Arrival times and resume clocks gather in
 * unsettled_ without locking and reach GLOBAL in settle, so settle must run before anything else
 * reads them there. A line with an error code or a connection id settles first, because its
 * handling reads or writes GLOBAL directly.
 */
#include "stream/line_handler.h"

#include "stream/global_state.h"
#include "stream/liveness_rules.h"
#include "stream/market_ids.h"
#include "stream/publish_latency.h"
#include "stream/stream_statics.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace stream {
namespace {

constexpr std::uint64_t kTimedLineEvery = 64;
constexpr std::uint64_t kApiStatusLogGapMs = 30000;

// Gives logs the length of the trimmed ssoid, never its text; 0 when no parameters are held. It
// takes the lock itself.
std::size_t session_length() {
    const LockedGlobal global = safe_lock_global();
    return global->last_params ? trim_white_space(global->last_params->ssoid).size() : 0;
}

std::string connection_id_text() {
    const LockedGlobal global = safe_lock_global();
    return global->connection_id ? exchange_log_text(*global->connection_id) : "?";
}

// Into the string already held, where it has room: clocks are longer than the short-string
// buffer, and a new string for every line was an allocation and a free per line.
void keep_clock(std::optional<std::string>& kept, std::string_view clock) {
    if (kept) kept->assign(clock);
    else kept.emplace(clock);
}

}  // namespace

// Only a reference is kept, so the seams must outlive the handler.
StreamLineHandler::StreamLineHandler(const SupervisorSeams& seams) : seams_(seams) {}

LineAction StreamLineHandler::handle(simdjson::padded_string_view line, MonoInstant arrived_at) {
    const std::uint64_t lines = STREAM_MSGS.load(std::memory_order_relaxed);
    const bool timed = lines % kTimedLineEvery == 0;
    const auto started = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    // Only the supervisor's thread counts: a plain store spares every line a locked add.
    STREAM_MSGS.store(lines + 1, std::memory_order_relaxed);
    STREAM_BYTES.store(STREAM_BYTES.load(std::memory_order_relaxed) + line.size(), std::memory_order_relaxed);

    // The classifier checks UTF-8 itself; only a line it refuses is checked and mended apart.
    LineFacts facts = classifier_.classify(line);
    // A refused line that is already valid UTF-8 is malformed in some other way, and decoding
    // would leave it unchanged, so it is not classified twice.
    if (!facts.valid_json && !simdjson::validate_utf8(line.data(), line.size())) {
        decode_utf8_into(line, mended_);
        // The parser may read past the text, so the spare capacity must exist before the view is
        // made; reserving can also move the buffer, which would leave an earlier view dangling.
        mended_.reserve(mended_.size() + simdjson::SIMDJSON_PADDING);
        line = simdjson::padded_string_view(mended_);
        facts = classifier_.classify(line);
    }
    const LineAction action = handle_parsed(facts, line, arrived_at);

    if (timed) {
        const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started);
        STREAM_PROC_NANOS.fetch_add(static_cast<std::uint64_t>(nanos.count()), std::memory_order_relaxed);
        STREAM_PROC_SAMPLES.fetch_add(1, std::memory_order_relaxed);
    }
    return action;
}

LineAction StreamLineHandler::handle_parsed(const LineFacts& facts, std::string_view line, MonoInstant arrived_at) {
    // An acknowledgement ends here: it does not move last_message_at and is not passed on.
    if (facts.heartbeat_ack) {
        acknowledge_heartbeat();
        return LineAction::None;
    }
    const bool changes = facts.op == LineOp::MarketChange || facts.op == LineOp::OrderChange;
    unsettled_.last_message_at = arrived_at;
    // A line with an error code keeps its clocks only after the error is answered.
    if (changes && !facts.error_code) keep_clocks(facts);
    if (!facts.valid_json) return LineAction::None;

    // What such a line writes or logs of GLOBAL comes after what the lines before it left.
    if ((facts.op == LineOp::Connection && facts.connection_id) || facts.error_code) settle();
    if (facts.op == LineOp::Connection && facts.connection_id) {
        const std::string id(*facts.connection_id);
        // The temporary lock is released at the end of this statement, before session_length below
        // takes it again.
        safe_lock_global()->connection_id = id;
        seams_.log("stream-connection",
                   "connId=" + exchange_log_text(id) + " authSsoidLen=" + std::to_string(session_length()));
    }
    if (facts.publish_time && *facts.publish_time > 0) note_publish_time(*facts.publish_time, arrived_at);
    const bool shutting_down = seams_.shutting_down();
    if (facts.pass_on && !shutting_down) seams_.sink(line, facts.urgent, arrived_at);
    if (facts.connection_confirmed) seams_.emit("is-connected", nullptr);

    LineAction action = LineAction::None;
    if (facts.error_code) action = answer_error(*facts.error_code);
    if (changes) {
        if (facts.error_code) {
            // For INVALID_CLOCK, answer_error has just cleared the clocks in GLOBAL. Clocks this
            // same line brings are kept only now, so the clearing does not wipe them.
            keep_clocks(facts);
            settle();
        }
        note_server_heartbeat(facts);
        note_api_status(facts);
    }
    return action;
}

void StreamLineHandler::acknowledge_heartbeat() {
    // Taking the time and leaving 0 pairs one sending with one answer; a second answer finds 0 and
    // measures nothing.
    const std::uint64_t sent = HEARTBEAT_SENT_AT_MONO_MS.exchange(0);
    const std::uint64_t now = seams_.clock.mono_ms();
    std::optional<std::int64_t> rtt;
    // The subtraction is unsigned, so a sending time after now must be ruled out first. Sent at
    // 1000 and answered at 1045 gives 45.
    if (sent != 0 && sent <= now) {
        rtt = static_cast<std::int64_t>(now - sent);
        LAST_HEARTBEAT_RTT_MS.store(*rtt);
    }
    if (!HEARTBEAT_ACK_SEEN.exchange(true)) {
        seams_.log("stream-heartbeat", "accepted=yes rttMs=" + (rtt ? std::to_string(*rtt) : std::string("-")));
    }
}

LineAction StreamLineHandler::answer_error(std::string_view code) {
    seams_.log("betfair-error", "code=" + exchange_log_text(code) + " connId=" + connection_id_text() +
                                    " authSsoidLen=" + std::to_string(session_length()));
    if (code == "INVALID_SESSION_INFORMATION") {
        // The callback is optional and runs even during shutdown; only the window event is held
        // back then.
        if (seams_.on_invalid_session) seams_.on_invalid_session();
        if (!seams_.shutting_down()) seams_.emit("stream-logout", std::string(code));
        return LineAction::Logout;
    }
    if (code == "MAX_CONNECTION_LIMIT_EXCEEDED") {
        if (!seams_.shutting_down()) seams_.emit("stream-retry-later", kRetryLaterHold.count());
        seams_.emit("stream-reconnecting", nullptr);
        return LineAction::RetryLater;
    }
    if (code == "INVALID_CLOCK") {
        // Clocks of earlier lines were settled before this call; left pending, they would be
        // written back after the clearing by the next settle.
        safe_lock_global()->clear_clocks();
        return LineAction::ResubscribeFromImages;
    }
    // Other codes are only logged here and leave the connection as it is.
    return LineAction::None;
}

void StreamLineHandler::keep_clocks(const LineFacts& facts) {
    const bool market = facts.op == LineOp::MarketChange;
    const auto keep = [](KeptClock& kept, std::string_view clock) {
        kept.text.assign(clock);
        kept.kept = true;
    };
    if (facts.initial_clk) keep(market ? unsettled_.market_initial_clk : unsettled_.order_initial_clk, *facts.initial_clk);
    // A clock from an open segment is skipped, since resuming from it could pass over changes
    // still to come in the later parts.
    if (facts.clk && facts.segment_complete) keep(market ? unsettled_.market_clk : unsettled_.order_clk, *facts.clk);
    // Set for every change line kept, even one without clocks. settle relies on this: a clock
    // never waits without this flag.
    unsettled_.reconnect_attempts_reset = true;
}

void StreamLineHandler::settle() {
    // With nothing pending the lock is not taken at all.
    if (!unsettled_.last_message_at && !unsettled_.reconnect_attempts_reset) return;
    const auto settle_clock = [](KeptClock& kept, std::optional<std::string>& global_clock) {
        if (!kept.kept) return;
        keep_clock(global_clock, kept.text);
        // Only the flag is dropped; the text keeps its buffer for the next clock.
        kept.kept = false;
    };
    const LockedGlobal global = safe_lock_global();
    if (unsettled_.last_message_at) global->last_message_at = *unsettled_.last_message_at;
    settle_clock(unsettled_.market_initial_clk, global->market_initial_clk);
    settle_clock(unsettled_.market_clk, global->market_clk);
    settle_clock(unsettled_.order_initial_clk, global->order_initial_clk);
    settle_clock(unsettled_.order_clk, global->order_clk);
    if (unsettled_.reconnect_attempts_reset) global->reconnect_attempts = 0;
    unsettled_.last_message_at.reset();
    unsettled_.reconnect_attempts_reset = false;
}

void StreamLineHandler::note_server_heartbeat(const LineFacts& facts) {
    const bool market = facts.op == LineOp::MarketChange;
    // The interval is taken only from a line that also carries an initial clock; other change
    // lines leave the stored value alone.
    if (facts.initial_clk && facts.heartbeat_ms) {
        (market ? SERVER_HEARTBEAT_MCM_MS : SERVER_HEARTBEAT_OCM_MS).store(*facts.heartbeat_ms);
    }
}

void StreamLineHandler::note_api_status(const LineFacts& facts) {
    if (!facts.api_status) return;
    const bool market = facts.op == LineOp::MarketChange;
    auto& last_status = market ? LAST_API_STATUS_MCM : LAST_API_STATUS_OCM;
    auto& logged_at = market ? LAST_API_STATUS_LOG_AT_MCM : LAST_API_STATUS_LOG_AT_OCM;
    // The new status is stored even when it goes unlogged. After a log at 100000, a change at
    // 110000 is stored silently, and its repeat at 140000 is no change, so it is not logged
    // either; a different status from 130000 on is.
    const std::int64_t previous = last_status.exchange(*facts.api_status);
    const std::uint64_t uptime = seams_.clock.mono_ms();
    if (previous == *facts.api_status || uptime < logged_at.load() + kApiStatusLogGapMs) return;
    logged_at.store(uptime);
    seams_.log("stream-api-status", std::string("sub=") + (market ? "mcm" : "ocm") +
                                        " status=" + std::to_string(*facts.api_status));
}

}  // namespace stream
