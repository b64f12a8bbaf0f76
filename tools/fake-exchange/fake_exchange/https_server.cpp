/*
 * Serves HTTPS connections, each as a coroutine that does the handshake, reads requests through
 * HttpRequestParser and answers them through route, with scenario faults breaking in at set
 * points. A connection's fault is picked in accept, before the handshake; a request's fault is
 * picked in serve, once the whole request has been read. ExchangeState is shared and guarded by
 * its mutex, which is held here for short blocks and not across a co_await. The server keeps weak
 * pointers, since a running coroutine owns its connection.
 */
#include "fake_exchange/https_server.h"

#include <asio/ssl.hpp>

#include <array>

#include "fake_exchange/async_util.h"
#include "fake_exchange/http_parser.h"
#include "fake_exchange/json_rpc.h"
#include "fake_exchange/router.h"

namespace fake_exchange {

using namespace std::chrono_literals;

// One HTTPS connection: TLS, then requests one after another until either side closes.
class HttpsConnection : public std::enable_shared_from_this<HttpsConnection> {
public:
    // on_book_changes is kept by reference to the server's own member, so the server must outlive
    // its connections.
    HttpsConnection(asio::ip::tcp::socket socket, asio::ssl::context& tls, ExchangeState& state, size_t index,
                    std::optional<FaultRule> fault, const HttpsServer::OnBookChanges& on_book_changes)
        : stream_(std::move(socket), tls),
          state_(state),
          index_(index),
          fault_(std::move(fault)),
          on_book_changes_(on_book_changes),
          hold_(stream_.get_executor()) {
        // The lifetime is copied once under the lock; later uses need no lock, and a change to the
        // scenario does not reach this connection.
        std::lock_guard lock(state_.mutex);
        lifetime_ = state_.scenario.lifetime;
    }

    void start() {
        spawn_detached(stream_.get_executor(), [self = shared_from_this()] { return self->run(); }());
    }

    // May be called repeatedly: run, hold, the handshake guard and close_all all end here. Closing
    // the socket makes a pending handshake, read or write finish with an error, and cancelling
    // hold_ wakes a coroutine waiting in hold. The timers local to serve are not cancelled, so
    // serve tests closed_ after each wait.
    void close() {
        if (closed_) return;
        closed_ = true;
        asio::error_code ec;
        stream_.next_layer().close(ec);
        hold_.cancel();
    }

    static constexpr size_t max_requests = 10'000;
    static constexpr size_t max_reads = 1'000'000;

private:
    // Keeps the socket open and silent until the lifetime has passed or close cancels the timer.
    // In the second case the close below returns at once.
    asio::awaitable<void> hold() {
        hold_.expires_after(lifetime_);
        co_await hold_.async_wait(use_tuple);
        close();
    }

    asio::awaitable<void> run() {
        // Keeps the connection alive while the coroutine runs, as the server's list does not.
        auto self = shared_from_this();
        // An empty optional equals no kind, so without a fault each test below is false.
        const auto kind = fault_ ? std::optional(fault_->kind) : std::nullopt;
        if (kind == FaultKind::close_on_accept) co_return close();
        if (kind == FaultKind::reset_on_accept) {
            reset_socket(stream_.next_layer());
            co_return close();
        }
        if (kind == FaultKind::no_handshake) co_return co_await hold();
        asio::steady_timer guard(stream_.get_executor());
        guard.expires_after(10s);
        // Ends a client that connects but does not finish TLS within 10 seconds. The flag is
        // needed besides cancel: a timer that has already expired may have its handler queued, and
        // that handler still gets a success code.
        guard.async_wait([self](asio::error_code ec) {
            if (!ec && !self->handshaken_) self->close();
        });
        auto [ec] = co_await stream_.async_handshake(asio::ssl::stream_base::server, use_tuple);
        handshaken_ = true;
        guard.cancel();
        if (ec || closed_) co_return close();
        // The handshake succeeds, but nothing the client sends afterwards is read.
        if (kind == FaultKind::slow_reader) co_return co_await hold();

        HttpRequestParser parser;
        std::array<char, 16 * 1024> chunk{};
        // Counts reads over the whole connection, not per request. When the limit is reached the
        // state is still need_more, and the connection closes without an answer.
        size_t reads = 0;
        for (size_t served = 0; served < max_requests && !closed_; ++served) {
            // take may have left a whole pipelined request in the parser. Reading from the socket
            // first could then wait for bytes the client has no reason to send.
            auto state = parser.has_buffered() ? parser.feed({}) : HttpRequestParser::State::need_more;
            while (state == HttpRequestParser::State::need_more && reads++ < max_reads && !closed_) {
                auto [read_ec, n] = co_await stream_.async_read_some(asio::buffer(chunk), use_tuple);
                if (read_ec) co_return close();
                state = parser.feed(std::string_view(chunk.data(), n));
            }
            if (state != HttpRequestParser::State::complete) {
                // The parser cannot find the start of a next request after a failure, so the 400
                // answer announces the close.
                if (state == HttpRequestParser::State::failed) {
                    HttpResponse bad = json_response(400, nlohmann::json{{"error", parser.error()}}.dump());
                    co_await write(serialize(bad, false));
                }
                co_return close();
            }
            HttpRequest request = parser.take();
            if (!co_await serve(request)) co_return close();
        }
        close();
    }

    // The bytes are referenced, not copied, until the write ends. Callers pass temporaries, which
    // live to the end of the co_await expression, so the call must be awaited right there.
    asio::awaitable<bool> write(const std::string& bytes) {
        auto [ec, n] = co_await asio::async_write(stream_, asio::buffer(bytes), use_tuple);
        co_return !ec;
    }

    // Answers one request; false when the connection is to end.
    asio::awaitable<bool> serve(const HttpRequest& request) {
        std::optional<FaultRule> fault;
        int held_seconds = 0;
        {
            // One lock covers the record, the choice of fault and the delay, so all three see the
            // same state. It is released before any wait.
            std::lock_guard lock(state_.mutex);
            // A full log stops growing, but the request is still answered.
            if (state_.requests.size() < ExchangeState::max_records)
                state_.requests.push_back(
                    {index_, std::chrono::steady_clock::now(), request.method, request.target, request.headers,
                     request.body});
            fault = state_.take_fault(Service::https, false, request.path(), rpc_methods(request.body), request.body);
            held_seconds = placement_delay(state_, request);
        }
        const auto kind = fault ? std::optional(fault->kind) : std::nullopt;
        // This kind and the next two return before route, so the call is not carried out.
        // close_after_execute further down also ends without an answer, but by then the call has
        // taken effect.
        if (kind == FaultKind::stall_after_request) {
            co_await hold();
            co_return false;
        }
        if (kind == FaultKind::close_after_request) co_return false;
        if (kind == FaultKind::reset_after_request) {
            reset_socket(stream_.next_layer());
            co_return false;
        }
        if (kind == FaultKind::delay) {
            asio::steady_timer timer(stream_.get_executor());
            timer.expires_after(std::min(fault->delay, lifetime_));
            co_await timer.async_wait(use_tuple);
            if (closed_) co_return false;
        }

        // Any fault replaces the bet delay, so a delay fault and a bet delay do not add up.
        if (held_seconds > 0 && !fault) {
            // The bet delay: the placement matches only when it has passed.
            asio::steady_timer timer(stream_.get_executor());
            // With 5 held seconds and a lifetime of 3000 ms the wait is 3 seconds. The type is
            // spelled out because std::min needs both arguments alike.
            timer.expires_after(std::min<std::chrono::milliseconds>(std::chrono::seconds(held_seconds), lifetime_));
            co_await timer.async_wait(use_tuple);
            if (closed_) co_return false;
        }

        const bool keep_alive = request.keep_alive();
        HttpResponse response;
        BookChanges changes;
        if (kind == FaultKind::http_status) {
            // A body that begins with '<' is sent as an HTML page, anything else as JSON.
            const bool page = !fault->body.empty() && fault->body.front() == '<';
            response = HttpResponse{fault->status,
                                    {{"Content-Type", page ? "text/html;charset=UTF-8" : "application/json"}},
                                    fault->body};
        } else if (kind == FaultKind::empty_body) {
            response = json_response(200, "");
        } else if (kind == FaultKind::invalid_body) {
            response = json_response(200, fault->body.empty() ? "this is not JSON {" : fault->body);
        } else if (kind == FaultKind::redirect) {
            // A status outside 300 to 399 becomes 302; 200, for example, would not be a redirect.
            const int status = fault->status >= 300 && fault->status < 400 ? fault->status : 302;
            response = HttpResponse{status, {{"Location", fault->location}}, ""};
        } else {
            // Faults that act later or have already waited also come here: delay,
            // close_after_execute and truncated_body get a real answer.
            response = route(state_, request, changes);
        }
        // Reported before the answer is written, so the changes go out even when the connection
        // ends without one.
        if (!changes.empty()) on_book_changes_(changes);
        if (kind == FaultKind::close_after_execute) co_return false;

        if (kind == FaultKind::truncated_body) {
            // Promises the whole body, sends half of it and ends the connection.
            std::string bytes = serialize(response, keep_alive);
            // The body is the tail of the bytes, so the cut leaves the head whole. Of 10 body
            // bytes (10 + 1) / 2 = 5 are cut; a single byte is cut entirely, and an empty body
            // loses nothing.
            bytes.resize(bytes.size() - (response.body.size() + 1) / 2);
            co_await write(bytes);
            co_return false;
        }
        if (!co_await write(serialize(response, keep_alive))) co_return false;
        co_return keep_alive;
    }

    asio::ssl::stream<asio::ip::tcp::socket> stream_;
    ExchangeState& state_;
    size_t index_;
    // The fault picked for the connection in accept; serve picks its own for each request.
    std::optional<FaultRule> fault_;
    const HttpsServer::OnBookChanges& on_book_changes_;
    asio::steady_timer hold_;
    std::chrono::milliseconds lifetime_{};
    bool closed_ = false;
    // Set when the handshake has ended, even with an error; it tells the guard timer to leave the
    // connection alone.
    bool handshaken_ = false;
};

HttpsServer::HttpsServer(asio::io_context& io, ExchangeState& state, TlsContexts& tls,
                         OnBookChanges on_book_changes)
    : state_(state),
      tls_(tls),
      on_book_changes_(std::move(on_book_changes)),
      listener_(io, [this](asio::ip::tcp::socket s) { accept(std::move(s)); }) {}

void HttpsServer::accept(asio::ip::tcp::socket socket) {
    std::optional<FaultRule> fault;
    size_t index = 0;
    {
        std::lock_guard lock(state_.mutex);
        // The first connection gets index 1, and connections that a fault will end are counted
        // too.
        index = ++state_.https_connections;
        fault = state_.take_fault(Service::https, true);
    }
    asio::ssl::context* tls = tls_.trusted.get();
    // The certificate faults act through the choice of context alone; run has no case for them and
    // serves the connection as usual.
    if (fault && fault->kind == FaultKind::untrusted_certificate) tls = tls_.untrusted.get();
    if (fault && fault->kind == FaultKind::wrong_name) tls = tls_.wrong_name.get();
    auto connection = std::make_shared<HttpsConnection>(std::move(socket), *tls, state_, index, fault, on_book_changes_);
    // Finished connections are dropped from the list here, so it does not grow with each one ever
    // accepted.
    std::erase_if(connections_, [](const auto& w) { return w.expired(); });
    connections_.push_back(connection);
    connection->start();
}

// Locking the weak pointer keeps the connection in place during close. Its coroutine ends later,
// when the I/O context delivers the failed operation, so connections may outlast this call.
void HttpsServer::close_all() {
    for (const auto& w : connections_)
        if (auto c = w.lock()) c->close();
    connections_.clear();
    static_cast<void>(listener_.set_listening(false));
}

}  // namespace fake_exchange
