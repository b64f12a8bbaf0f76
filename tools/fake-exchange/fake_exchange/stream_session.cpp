/*
 * Serves one client connection of the stream, from the TLS handshake to the close. After the
 * handshake one coroutine reads lines and handles them in order, while another writes what the
 * send functions have queued, so sending never waits. Heartbeats, the script and the replay run as
 * further coroutines, each tied to the generation number of the subscription that started it. The
 * session's own fields have no lock and rely on a single I/O thread; the shared ExchangeState is
 * used under its mutex.
 */
#include "fake_exchange/stream_session.h"

#include <algorithm>
#include <fstream>

#include "fake_exchange/async_util.h"
#include "fake_exchange/clock_text.h"
#include "fake_exchange/json_fields.h"
#include "fake_exchange/replay_pace.h"

namespace fake_exchange {
namespace {

using json = nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr auto handshake_timeout = 10s;

// The two JSON types order their members differently, so the value is converted by way of its
// text. Members added afterwards come last.
json to_ordered(const nlohmann::json& j) { return json::parse(j.dump()); }

}  // namespace

// The index makes the connection id distinct: connection 1 gets an id ending in 100001.
StreamSession::StreamSession(asio::ip::tcp::socket socket, asio::ssl::context& tls, ExchangeState& state,
                             size_t index, std::optional<FaultRule> connection_fault,
                             SessionHooks hooks)
    : stream_(std::move(socket), tls),
      state_(state),
      index_(index),
      connection_id_("002-051134157842-" + std::to_string(100000 + index)),
      connection_fault_(std::move(connection_fault)),
      hooks_(std::move(hooks)),
      wake_(stream_.get_executor()),
      hold_(stream_.get_executor()) {
    std::lock_guard lock(state_.mutex);
    // Read once, so a later change of the scenario does not alter the time limits of this
    // connection.
    lifetime_ = state_.scenario.lifetime;
}

// Kept apart from the constructor because shared_from_this needs a shared_ptr that already owns
// the session.
void StreamSession::start() { spawn_detached(stream_.get_executor(), [self = shared_from_this()] { return self->run(); }()); }

// May be called from several places and more than once; only the first call acts. It gives back
// the connection's place in the authenticated count and wakes the waiting coroutines, which then
// see closed_ and finish.
void StreamSession::close() {
    if (closed_) return;
    closed_ = true;
    if (authenticated_) {
        std::lock_guard lock(state_.mutex);
        // The count is unsigned, so taking one from zero would wrap around to a huge number of
        // connections.
        if (state_.stream_authenticated > 0) --state_.stream_authenticated;
    }
    asio::error_code ec;
    // With an error code passed in, closing a socket that is already broken does not throw.
    tcp().close(ec);
    wake_.cancel();
    hold_.cancel();
}

asio::awaitable<void> StreamSession::run() {
    auto self = shared_from_this();
    const auto kind = connection_fault_ ? std::optional(connection_fault_->kind) : std::nullopt;
    if (kind == FaultKind::close_on_accept) {
        close();
        co_return;
    }
    if (kind == FaultKind::reset_on_accept) {
        reset_socket(tcp());
        // The reset is followed by the normal close, which marks the session closed for the
        // server's list.
        close();
        co_return;
    }
    if (kind == FaultKind::no_handshake) {
        // The connection stays open without a word until the lifetime ends. close() cancels this
        // timer, so dropping the sessions ends the wait early.
        hold_.expires_after(lifetime_);
        co_await hold_.async_wait(use_tuple);
        close();
        co_return;
    }
    asio::steady_timer guard(stream_.get_executor());
    guard.expires_after(handshake_timeout);
    // A client that connects and then stays silent would leave the handshake pending without end.
    // Closing the socket makes it fail and lets run() finish.
    guard.async_wait([self](asio::error_code ec) {
        if (!ec && !self->handshaken_) self->close();
    });
    auto [ec] = co_await stream_.async_handshake(asio::ssl::stream_base::server, use_tuple);
    // Cancelling a timer cannot recall a handler that is already queued, so the guard looks at
    // this flag as well.
    handshaken_ = true;
    guard.cancel();
    if (ec || closed_) {
        close();
        co_return;
    }
    spawn_detached(stream_.get_executor(), write_queue());
    // The connection line goes out unasked, before the client has sent anything.
    send_bytes(stream::connection_line(connection_id_) + "\r\n");
    // This fault takes hold after the connection line: nothing is read from here on, so what the
    // client sends piles up in the buffers between the two.
    if (kind == FaultKind::slow_reader) {
        hold_.expires_after(lifetime_);
        co_await hold_.async_wait(use_tuple);
        close();
        co_return;
    }
    co_await read_lines();
}

asio::awaitable<void> StreamSession::read_lines() {
    std::string buffer;
    for (size_t n = 0; n < max_lines_read && !closed_; ++n) {
        // A read may bring in more than one line. size counts up to and including the line feed,
        // and the rest stays in buffer for the next round. A line that fills max_line_bytes
        // without a line feed ends in an error, which closes the session.
        auto [ec, size] =
            co_await asio::async_read_until(stream_, asio::dynamic_buffer(buffer, max_line_bytes), "\n", use_tuple);
        if (ec || closed_) break;
        std::string line = buffer.substr(0, size);
        buffer.erase(0, size);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        handle_line(line);
    }
    // Every way out of the loop ends here, including the client closing its side; that is how a
    // half-closed session comes to its end.
    close();
}

// The only place that writes application data to the stream. A TLS stream allows one write at a
// time, which is why the send functions queue their bytes and leave the writing to this coroutine.
asio::awaitable<void> StreamSession::write_queue() {
    auto self = shared_from_this();
    asio::steady_timer pause(stream_.get_executor());
    for (size_t n = 0; n < max_writes && !closed_; ++n) {
        if (queue_.empty()) {
            // Sleeps until a send function or close() cancels the timer. No wake-up gets lost: the
            // queue is checked right before the wait, with no suspension in between.
            wake_.expires_at(asio::steady_timer::time_point::max());
            co_await wake_.async_wait(use_tuple);
            continue;
        }
        // Taken out of the queue first, so the bytes stay put in this coroutine while others add
        // to the queue during the write.
        Outgoing item = std::move(queue_.front());
        queue_.pop_front();
        asio::error_code ec;
        // A single byte cannot be split and goes out whole. 101 bytes go out as 50 and 51.
        if (item.split && item.bytes.size() > 1) {
            // Two writes are two TLS records; the pause keeps them apart on the wire too.
            const size_t half = item.bytes.size() / 2;
            std::tie(ec, std::ignore) = co_await asio::async_write(stream_, asio::buffer(item.bytes.data(), half), use_tuple);
            pause.expires_after(20ms);
            if (!ec) co_await pause.async_wait(use_tuple);
            if (!ec)
                std::tie(ec, std::ignore) = co_await asio::async_write(
                    stream_, asio::buffer(item.bytes.data() + half, item.bytes.size() - half), use_tuple);
        } else {
            std::tie(ec, std::ignore) = co_await asio::async_write(stream_, asio::buffer(item.bytes), use_tuple);
        }
        // Leaves without close(), so the reader can still wait for the client to close its side.
        if (!ec && item.end) {
            co_await end_sending(*item.end);
            break;
        }
        // The close comes after the write, so a failure status is handed to the socket before the
        // connection goes.
        if (ec || item.close_after) {
            close();
            break;
        }
    }
}

asio::awaitable<void> StreamSession::end_sending(StreamEnd how) {
    // Set before the first wait, so nothing more is queued behind the end and later requests get
    // no answer.
    muted_ = true;
    if (how == StreamEnd::close_notify) {
        // Marked as answered, the shutdown only writes the notification and never reads, so it
        // does not cross the reader's pending read.
        SSL_set_shutdown(stream_.native_handle(), SSL_RECEIVED_SHUTDOWN);
        co_await stream_.async_shutdown(use_tuple);
    }
    // Half-closed: the session ends when the client closes its side.
    asio::error_code ignored;
    tcp().shutdown(asio::socket_base::shutdown_send, ignored);
}

// The end travels through the queue like any message, so whatever was queued earlier is written
// first.
void StreamSession::end_after(std::string bytes, StreamEnd how) {
    if (closed_ || muted_) return;
    queue_.push_back({std::move(bytes), false, false, how});
    wake_.cancel();
}

void StreamSession::send_bytes(std::string bytes, bool split, bool close_after) {
    if (closed_ || muted_) return;
    queue_.push_back({std::move(bytes), split, close_after, std::nullopt});
    wake_.cancel();
}

void StreamSession::send_json(const json& message, bool close_after) {
    // Only mcm and ocm count as writes on a channel. A status message does not put off the next
    // heartbeat.
    const std::string op = text_of(message, "op");
    if (op == "mcm") note_write(Channel::market);
    if (op == "ocm") note_write(Channel::order);
    std::string line = message.dump();
    // The same condition as in send_bytes, so a message that is going to be dropped is not
    // recorded as sent. Once max_records is reached the recording stops but the sending goes on.
    if (!closed_ && !muted_) {
        std::lock_guard lock(state_.mutex);
        if (state_.sent_messages.size() < ExchangeState::max_records)
            state_.sent_messages.push_back({index_, std::chrono::steady_clock::now(), line});
    }
    send_bytes(std::move(line) + "\r\n", false, close_after);
}

void StreamSession::note_write(Channel channel) {
    (channel == Channel::market ? last_market_write_ : last_order_write_) = std::chrono::steady_clock::now();
}

// Takes the finished array of market entries and gives it a new clock. The lock ends before
// send_json, which takes the same mutex itself.
void StreamSession::send_market_change(const json& mc) {
    if (!market_sub_) return;
    {
        std::lock_guard lock(state_.mutex);
        market_clk_ = state_.new_clock();
    }
    send_json({{"op", "mcm"}, {"id", market_sub_->id}, {"clk", market_clk_}, {"pt", wall_ms()}, {"mc", mc}});
}

void StreamSession::send_order_change(const json& oc) {
    if (!order_sub_) return;
    {
        std::lock_guard lock(state_.mutex);
        order_clk_ = state_.new_clock();
    }
    send_json({{"op", "ocm"}, {"id", order_sub_->id}, {"clk", order_clk_}, {"pt", wall_ms()}, {"oc", oc}});
}

void StreamSession::send_changes(const BookChanges& changes) {
    if (market_sub_) {
        json mc = json::array();
        for (const auto& delta : changes.markets)
            if (json change = stream::market_delta(delta, *market_sub_); !change.is_null()) mc.push_back(std::move(change));
        // When the subscription selects nothing of the changes, no message is sent and no clock is
        // used up.
        if (!mc.empty()) send_market_change(mc);
    }
    // Markets share one message, whereas each entry rendered from the orders goes out in a message
    // with a clock of its own.
    if (order_sub_)
        for (const auto& oc : order_view_.render(changes.orders)) send_order_change(oc);
}

void StreamSession::send_line_fault(const std::string& name) {
    // Until a market subscription has set a clock, a fixed text takes its place.
    auto fault = stream::line_fault(name, market_clk_.empty() ? "AAAAAAAA" : market_clk_, wall_ms());
    // An unknown name sends nothing. The bytes skip send_json, so they are neither recorded nor
    // counted as a write that puts off a heartbeat.
    if (fault) send_bytes(std::move(fault->bytes), fault->split);
}

void StreamSession::handle_line(const std::string& line) {
    std::optional<FaultRule> fault;
    {
        std::lock_guard lock(state_.mutex);
        // Recorded before anything is decided, so blank lines and lines received while muted are
        // in the record too.
        if (state_.stream_lines.size() < ExchangeState::max_records)
            state_.stream_lines.push_back({index_, std::chrono::steady_clock::now(), line});
        // A request fault can strike only on the first line of a connection, even if that line is
        // blank.
        if (!first_line_seen_) fault = state_.take_fault(Service::stream, false);
    }
    first_line_seen_ = true;
    if (fault) {
        // The connection stays open and goes on reading and recording, but the check below ends
        // the handling of this and later lines.
        if (fault->kind == FaultKind::stall_after_request) muted_ = true;
        if (fault->kind == FaultKind::close_after_request) return close();
        if (fault->kind == FaultKind::reset_after_request) {
            reset_socket(tcp());
            return close();
        }
    }
    if (muted_ || line.empty()) return;

    // With exceptions turned off, bad JSON gives a discarded value, which is answered with id 0
    // since none could be read.
    json request = json::parse(line, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        fail_request(0, "INVALID_INPUT", true);
        return;
    }
    const auto id_it = request.find("id");
    // A missing or non-integer id is taken as 0 and the request goes on.
    const int64_t id = id_it != request.end() && id_it->is_number_integer() ? id_it->get<int64_t>() : 0;
    const std::string op = text_of(request, "op");
    if (op == "authentication") return authenticate(request, id);
    // Until authentication has succeeded any other operation, known or not, is answered with
    // NO_SESSION and ends the connection.
    if (!authenticated_) {
        fail_request(id, "NO_SESSION", true);
        return;
    }
    if (op == "heartbeat") {
        bool answer = false;
        std::chrono::milliseconds delay{0};
        {
            std::lock_guard lock(state_.mutex);
            answer = state_.scenario.stream.answer_heartbeats;
            delay = state_.scenario.stream.heartbeat_reply_delay;
        }
        if (!answer) return;
        if (delay.count() <= 0) return send_json(stream::success_status(id));
        // The wait happens in a coroutine of its own, so the reader goes on with the next lines
        // and their answers may come before this one.
        spawn_detached(stream_.get_executor(), delayed_heartbeat_reply(id, delay));
        return;
    }
    if (op == "marketSubscription") return subscribe_markets(request, id);
    if (op == "orderSubscription") return subscribe_orders(request, id);
    fail_request(id, "INVALID_REQUEST", false);
}

// One value feeds both the connectionClosed member and the actual close, so the message and the
// behaviour agree.
bool StreamSession::fail_request(int64_t id, const std::string& code, bool close_after) {
    send_json(stream::failure_status(id, code, stream::error_message(code), close_after, connection_id_), close_after);
    return false;
}

void StreamSession::authenticate(const json& request, int64_t id) {
    // Authenticating again succeeds without a check and does not count the connection twice.
    if (authenticated_) return send_json(stream::success_status(id));
    std::string code;
    size_t available = 0;
    {
        std::lock_guard lock(state_.mutex);
        const auto& s = state_.scenario;
        code = stream::check_authentication(request, s.credentials, s.stream.auth_error, state_.stream_authenticated,
                                            s.stream.max_connections);
        // The token can match and still be refused, because a logout clears the flag but leaves
        // the token as it is.
        if (code.empty() && !state_.session_valid) code = "INVALID_SESSION_INFORMATION";
        if (code.empty()) {
            // Check and count happen under one lock, so two connections cannot both take the last
            // place. The check guarantees a count below the limit, so the subtraction does not
            // wrap: with a limit of 10, the third connection reports 7.
            ++state_.stream_authenticated;
            available = s.stream.max_connections - state_.stream_authenticated;
        }
    }
    if (!code.empty()) {
        fail_request(id, code, true);
        return;
    }
    // From here on close() gives the counted place back, so the flag must be set only after the
    // count went up.
    authenticated_ = true;
    json status = stream::success_status(id);
    status["connectionsAvailable"] = available;
    send_json(status);
}

std::chrono::milliseconds StreamSession::heartbeat_interval(int64_t requested) const {
    std::chrono::milliseconds floor;
    {
        std::lock_guard lock(state_.mutex);
        floor = state_.scenario.stream.min_heartbeat;
    }
    // With a floor of 500, a request for 100 gives 500 and one for 60000 gives 5000. A floor above
    // 5000 raises the upper limit with it, since clamp requires the lower limit not to exceed the
    // upper.
    return std::chrono::milliseconds(std::clamp<int64_t>(requested, floor.count(), std::max<int64_t>(5000, floor.count())));
}

// On bad input the failure has already been sent when this returns nothing, so callers just
// return; the connection stays open.
std::optional<stream::Subscription> StreamSession::accept_subscription(const json& request, int64_t id) {
    auto parsed = stream::parse_subscription(request);
    if (!parsed) {
        fail_request(id, "INVALID_INPUT", false);
        return std::nullopt;
    }
    parsed->id = id;
    // The interval actually used replaces the requested one, so the image tells the client the
    // real value.
    parsed->heartbeat_ms = heartbeat_interval(parsed->heartbeat_ms).count();
    return std::move(*parsed);
}

void StreamSession::subscribe_markets(const json& request, int64_t id) {
    auto subscription = accept_subscription(request, id);
    if (!subscription) return;
    stream::Subscription sub = std::move(*subscription);
    const auto interval = std::chrono::milliseconds(sub.heartbeat_ms);
    const bool resume = sub.initial_clk || sub.clk;

    // Messages are collected under the lock and sent after it, because send_json locks the same
    // mutex. Clocks and books thus come from one moment.
    std::vector<json> messages;
    std::optional<Replay> replay_file;
    bool has_script = false;
    {
        std::lock_guard lock(state_.mutex);
        // Only the clocks the client sent have to be known; a request with just one of them can
        // resume as well.
        if (resume && !((!sub.initial_clk || state_.known_clock(*sub.initial_clk)) &&
                        (!sub.clk || state_.known_clock(*sub.clk)))) {
            // The exchange keeps the connection; the client subscribes again without clocks.
            messages.push_back(stream::failure_status(id, "INVALID_CLOCK", stream::error_message("INVALID_CLOCK"),
                                                      false, connection_id_));
        } else {
            // A resuming client keeps its own initialClk, and gets a new one if it sent only clk.
            // The clk is new in every case.
            const std::string initial = sub.initial_clk ? *sub.initial_clk : state_.new_clock();
            market_clk_ = state_.new_clock();
            messages.push_back(stream::success_status(id));
            if (resume) {
                // Resuming replays nothing: the client gets a RESUB_DELTA with no market entries,
                // and later changes follow as usual.
                messages.push_back({{"op", "mcm"}, {"id", id}, {"initialClk", initial}, {"clk", market_clk_},
                                    {"conflateMs", 0}, {"heartbeatMs", sub.heartbeat_ms}, {"pt", wall_ms()},
                                    {"ct", "RESUB_DELTA"}, {"mc", json::array()}});
            } else {
                json changes = json::array();
                for (const auto& m : state_.scenario.markets) {
                    if (!stream::subscribed_to(sub, m.id)) continue;
                    std::vector<RunnerView> runners;
                    for (const auto& r : m.runners) runners.push_back(state_.orders.view(m, r));
                    changes.push_back(stream::market_change(m, runners, sub));
                }
                for (auto& m : stream::market_image(std::move(changes), sub, state_.scenario.stream.segment_markets,
                                                    initial, market_clk_, sub.heartbeat_ms, wall_ms()))
                    messages.push_back(std::move(m));
            }
            replay_file = state_.scenario.stream.replay;
            has_script = !state_.scenario.stream.script.empty();
        }
    }
    // Both branches put a status first, so the first message shows whether the subscription was
    // accepted.
    const bool accepted = text_of(messages.front(), "statusCode") == "SUCCESS";
    for (const auto& m : messages) send_json(m);
    // A refused clock leaves an earlier subscription in place: market_sub_ and the generation are
    // unchanged, so its heartbeats go on.
    if (!accepted) return;
    market_sub_ = sub;
    if (hooks_.market_subscribed) hooks_.market_subscribed();
    // Raising the number makes the heartbeats, script and replay of the previous subscription stop
    // at their next check.
    const uint64_t generation = ++market_generation_;
    // Sending the image has just set the time of the last market write, so the first heartbeat is
    // due one interval after it.
    spawn_detached(stream_.get_executor(), heartbeats(Channel::market, interval, generation));
    if (has_script) spawn_detached(stream_.get_executor(), run_script(generation));
    if (replay_file) spawn_detached(stream_.get_executor(), replay(*replay_file, generation));
}

void StreamSession::subscribe_orders(const json& request, int64_t id) {
    auto subscription = accept_subscription(request, id);
    if (!subscription) return;
    stream::Subscription sub = std::move(*subscription);
    const auto interval = std::chrono::milliseconds(sub.heartbeat_ms);
    json image;
    std::string initial;
    bool known = true;
    {
        std::lock_guard lock(state_.mutex);
        known = (!sub.initial_clk || state_.known_clock(*sub.initial_clk)) && (!sub.clk || state_.known_clock(*sub.clk));
    }
    // The failure is sent outside the locked block because sending takes the mutex again.
    if (!known) {
        fail_request(id, "INVALID_CLOCK", false);
        return;
    }
    {
        std::lock_guard lock(state_.mutex);
        initial = sub.initial_clk ? *sub.initial_clk : state_.new_clock();
        order_clk_ = state_.new_clock();
        const bool resuming = sub.initial_clk || sub.clk;
        // Each subscription starts with a fresh view, so nothing from an earlier one carries over.
        // When resuming, the image is not rendered and an empty list is sent.
        order_view_ = OrderStreamView();
        image = resuming ? json::array() : order_view_.image(state_.orders.image());
    }
    send_json(stream::success_status(id));
    const bool resume = sub.initial_clk || sub.clk;
    send_json({{"op", "ocm"}, {"id", id}, {"initialClk", initial}, {"clk", order_clk_}, {"conflateMs", 0},
               {"heartbeatMs", sub.heartbeat_ms}, {"pt", wall_ms()}, {"ct", resume ? "RESUB_DELTA" : "SUB_IMAGE"},
               {"oc", image}});
    order_sub_ = sub;
    spawn_detached(stream_.get_executor(), heartbeats(Channel::order, interval, ++order_generation_));
}

asio::awaitable<void> StreamSession::delayed_heartbeat_reply(int64_t id, std::chrono::milliseconds delay) {
    auto self = shared_from_this();
    asio::steady_timer timer(stream_.get_executor());
    // A delay longer than the connection's lifetime is cut to it, so the wait cannot hold the
    // session longer than that.
    timer.expires_after(std::min<std::chrono::milliseconds>(delay, lifetime_));
    co_await timer.async_wait(use_tuple);
    if (!closed_) send_json(stream::success_status(id));
}

asio::awaitable<void> StreamSession::heartbeats(Channel channel, std::chrono::milliseconds interval,
                                                uint64_t generation) {
    auto self = shared_from_this();
    asio::steady_timer timer(stream_.get_executor());
    // References and not copies: other coroutines change these fields while this one waits, and
    // the loop has to see the new values. They stay valid because self keeps the session alive.
    const auto& current = channel == Channel::market ? market_generation_ : order_generation_;
    const auto& last_write = channel == Channel::market ? last_market_write_ : last_order_write_;
    const auto end = std::chrono::steady_clock::now() + lifetime_;
    // As the exchange does, a heartbeat goes once the channel has been quiet for the interval:
    // waking on a fixed beat instead would leave up to two intervals between messages.
    while (!closed_ && current == generation) {
        const auto due = last_write + interval;
        // A heartbeat due after the end of the lifetime is not waited for, and the loop stops.
        if (due > end) break;
        timer.expires_at(due);
        co_await timer.async_wait(use_tuple);
        if (closed_ || current != generation) break;
        // Something was written during the wait, so the due time is worked out again. With an
        // interval of 500 ms and a write at 300 ms, the wake-up at 500 finds only 200 ms of quiet
        // and waits until 800.
        if (std::chrono::steady_clock::now() - last_write < interval) continue;
        const auto& sub = channel == Channel::market ? market_sub_ : order_sub_;
        const std::string& clk = channel == Channel::market ? market_clk_ : order_clk_;
        send_json({{"op", channel == Channel::market ? "mcm" : "ocm"}, {"id", sub->id}, {"clk", clk},
                   {"pt", wall_ms()}, {"ct", "HEARTBEAT"}});
    }
}

asio::awaitable<void> StreamSession::run_script(uint64_t generation) {
    auto self = shared_from_this();
    std::vector<ScriptStep> steps;
    {
        std::lock_guard lock(state_.mutex);
        // The steps are copied, so the mutex is not held across the waits.
        steps = state_.scenario.stream.script;
    }
    // Steps with the same time keep the order they have in the script.
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.after < b.after; });
    const auto start = std::chrono::steady_clock::now();
    asio::steady_timer timer(stream_.get_executor());
    for (const auto& step : steps) {
        // Times count from the start of the script, not from the step before: steps at 100 and 250
        // ms run 150 ms apart.
        timer.expires_at(start + std::min(step.after, lifetime_));
        co_await timer.async_wait(use_tuple);
        if (closed_ || market_generation_ != generation) co_return;
        if (step.stall) {
            // A stall silences the whole connection, heartbeats included, and drops the remaining
            // steps.
            muted_ = true;
            co_return;
        }
        // Raw text is sent as it stands; it is not recorded in sent_messages and gets no clock.
        if (step.raw) send_bytes(*step.raw + "\r\n");
        if (step.line_fault) send_line_fault(*step.line_fault);
        if (step.line) {
            json line = to_ordered(*step.line);
            const std::string op = text_of(line, "op");
            if ((op == "mcm" || op == "ocm") && line.is_object()) {
                const bool market = op == "mcm";
                // Only missing members are filled in, so a script can send an id, clock or time of
                // its own. An ocm without an order subscription gets id 3.
                if (!line.contains("id")) line["id"] = market ? market_sub_->id : (order_sub_ ? order_sub_->id : 3);
                // A clock given in the script goes out without changing the session's own, so
                // later heartbeats keep repeating the earlier one.
                if (!line.contains("clk")) {
                    std::lock_guard lock(state_.mutex);
                    (market ? market_clk_ : order_clk_) = state_.new_clock();
                    line["clk"] = market ? market_clk_ : order_clk_;
                }
                if (!line.contains("pt")) line["pt"] = wall_ms();
            }
            send_json(line);
        }
    }
}

asio::awaitable<void> StreamSession::replay(Replay replay, uint64_t generation) {
    auto self = shared_from_this();
    std::ifstream in(replay.file, std::ios::binary);
    if (!in) {
        // An unreadable file is reported to the client in a failure with id 0; the connection and
        // the subscription stay.
        send_bytes(stream::failure_status(0, "UNEXPECTED_ERROR", "replay file unreadable: " + replay.file, false,
                                          connection_id_).dump() + "\r\n");
        co_return;
    }
    asio::steady_timer timer(stream_.get_executor());
    std::string line;
    std::optional<int64_t> first_pt;
    auto paced_since = std::chrono::steady_clock::now();
    for (size_t n = 0; n < replay.max_lines && std::getline(in, line); ++n) {
        // A speed above zero follows the recorded times and takes precedence over the fixed
        // interval. With neither set, lines are queued without any wait.
        if (replay.speed > 0) {
            // Lines before from_line are sent at once. The first timed line from there on becomes
            // the zero point, and a later line without a time follows its predecessor directly.
            const auto pt = n >= replay.from_line ? recorded_pt(line) : std::nullopt;
            if (pt && !first_pt) {
                first_pt = pt;
                paced_since = std::chrono::steady_clock::now();
            }
            if (pt) {
                timer.expires_at(paced_since + std::min(replay_due(*first_pt, *pt, replay.speed), lifetime_));
                co_await timer.async_wait(use_tuple);
            }
        } else if (replay.interval.count() > 0) {
            timer.expires_after(replay.interval);
            co_await timer.async_wait(use_tuple);
        }
        // Checked after the wait, during which the client may have closed or subscribed again.
        if (closed_ || market_generation_ != generation) co_return;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // send_bytes does not mark the channel, so it is done here; otherwise heartbeats would go
        // out between replayed lines as if the channel were quiet.
        note_write(Channel::market);
        send_bytes(line + "\r\n");
        // Comes after the recorded line is queued, so a delta made from it follows the line it
        // belongs to.
        take_replayed(line, n);
    }
}

void StreamSession::take_replayed(const std::string& line, size_t index) {
    // A cheap search spares parsing lines that cannot be market changes. The text may also occur
    // elsewhere in a line, so op is checked after parsing.
    if (line.find("\"mcm\"") == std::string::npos) return;
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object() || parsed.value("op", "") != "mcm") return;
    BookChanges changes;
    std::vector<MarketDelta> overlay;
    {
        std::lock_guard lock(state_.mutex);
        if (index >= state_.replay_applied) {
            state_.orders.replay(parsed, changes);
            state_.replay_applied = index + 1;
        }
        overlay = state_.orders.replay_overlay(parsed);
    }
    // The overlay goes to this connection alone, as a separate message after the recorded line and
    // with a clock of its own.
    if (market_sub_) {
        json mc = json::array();
        for (const auto& delta : overlay)
            if (json change = stream::market_delta(delta, *market_sub_); !change.is_null()) mc.push_back(std::move(change));
        if (!mc.empty()) send_market_change(mc);
    }
    // Every connection has the line as recorded; the account's orders it moved are news to all.
    if (!changes.orders.empty() && hooks_.order_changes) hooks_.order_changes(BookChanges{{}, changes.orders});
}

}  // namespace fake_exchange
