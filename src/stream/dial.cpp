/*
 * Opens a TLS stream connection and writes the opening requests on it. dial closes the old
 * connection, then races the whole sequence against a stop signal. Inside that, generate_stream
 * races resolving, connecting and the handshake against a timer, and connect_and_subscribe then
 * writes the authentication, market and, if wanted, order lines in that order. Failures travel
 * upward as error results, and the new connection is built in a local slot set that replaces the
 * caller's on success alone. Resume clocks and the connected flag sit in the locked global state,
 * whose lock is released before a coroutine suspends.
 */
#include "stream/dial.h"

#include "stream/connection_log.h"
#include "stream/global_state.h"
#include "stream/market_ids.h"
#include "stream/request_lines.h"
#include "stream/stream_statics.h"

#include <asio/experimental/as_tuple.hpp>
#include <asio/connect.hpp>
#include <asio/experimental/awaitable_operators.hpp>
#include <asio/experimental/concurrent_channel.hpp>
#include <asio/use_awaitable.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/x509v3.h>

#include <charconv>

namespace stream {

using namespace asio::experimental::awaitable_operators;

namespace {

// Serves both as the idle time before the first keep-alive probe and as the gap between probes.
constexpr int kKeepAliveSeconds = 10;

struct Connected {
    std::shared_ptr<TlsConnection> connection;
};

bool is_ip_address(std::string_view host) {
    asio::error_code error;
    asio::ip::make_address(std::string(host), error);
    return !error;
}

// Best effort: a failed option leaves the connection as it is.
void set_tcp_options(asio::ip::tcp::socket& socket) {
    asio::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    socket.set_option(asio::socket_base::keep_alive(true), ignored);
    const int seconds = kKeepAliveSeconds;
    ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_KEEPIDLE, &seconds, sizeof seconds);
    ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_KEEPINTVL, &seconds, sizeof seconds);
}

// Appends OpenSSL's verification verdict when there is one, since the handshake error by itself
// does not tell why a certificate was refused.
std::string handshake_error_text(const asio::error_code& error, SSL* ssl) {
    std::string text = error.message();
    const long verdict = SSL_get_verify_result(ssl);
    if (verdict != X509_V_OK) text.append(": ").append(X509_verify_cert_error_string(verdict));
    return text;
}

util::Result<asio::ssl::context> tls_settings(const net::RootCertificates& roots) {
    asio::ssl::context context(asio::ssl::context::tls_client);
    SSL_CTX* native = context.native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    SSL_CTX_set_max_proto_version(native, TLS1_3_VERSION);
    auto installed = roots.install(native);
    if (!installed) return util::err(installed.error());
    // Makes the handshake fail when the server's chain does not lead to the installed roots; a
    // client context without this would go on regardless.
    SSL_CTX_set_verify(native, SSL_VERIFY_PEER, nullptr);
    return context;
}

// The name the certificate must carry, and the server name indication for a DNS name.
util::Result<util::Unit> expect_server_name(SSL* ssl, const std::string& host) {
    // An address is matched against the certificate's IP entries and sends no server name
    // indication, which carries DNS names only.
    if (is_ip_address(host)) {
        if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1) return util::Unit{};
    } else if (SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 && SSL_set1_host(ssl, host.c_str()) == 1) {
        return util::Unit{};
    }
    return util::err("could not set the server name");
}

// Tries the addresses in order and stops at the first that connects. Only the last error is
// reported: if the first address refuses and the second is unreachable, the caller sees
// unreachable.
asio::awaitable<util::Result<util::Unit>> connect_tcp(asio::ip::tcp::socket& socket, const Endpoints& endpoints) {
    // Stands as the answer when the list is empty and the loop never runs.
    asio::error_code last = asio::error::host_not_found;
    for (const auto& endpoint : endpoints) {
        asio::error_code ignored;
        // A socket whose connect failed is not reused. Closing it lets async_connect reopen it for
        // the next endpoint's protocol, so IPv4 and IPv6 addresses can be mixed.
        socket.close(ignored);
        auto [error] = co_await socket.async_connect(endpoint, asio::experimental::as_tuple(asio::use_awaitable));
        if (!error) co_return util::Unit{};
        last = error;
        // An abort means the time-out or a stop has cancelled this dial, so the remaining
        // addresses must not be tried.
        if (error == asio::error::operation_aborted) break;
    }
    co_return util::err(last.message());
}

}  // namespace

asio::awaitable<util::Result<Endpoints>> system_resolve(std::string host, std::string port) {
    std::uint16_t number = 0;
    const auto parsed = std::from_chars(port.data(), port.data() + port.size(), number);
    asio::error_code not_literal;
    const auto address = asio::ip::make_address(host, not_literal);
    // The port must be a number to its last character and fit 16 bits: "443" passes, while "443x"
    // and "70000" leave even a literal address to the resolver.
    if (!not_literal && parsed.ec == std::errc() && parsed.ptr == port.data() + port.size()) {
        co_return Endpoints{{address, number}};
    }
    // The system resolver cannot be cancelled; its answer arrives through a channel that can.
    using Answer = asio::experimental::concurrent_channel<void(asio::error_code, asio::ip::tcp::resolver::results_type)>;
    const auto executor = co_await asio::this_coro::executor;
    auto resolver = std::make_shared<asio::ip::tcp::resolver>(executor);
    // Room for one answer lets try_send succeed before the receive has started; without it an
    // early answer would be lost and the wait would not end.
    auto answer = std::make_shared<Answer>(executor, 1);
    // The handler holds both pointers, so a lookup that finishes after this coroutine was
    // cancelled still finds its resolver and channel alive.
    resolver->async_resolve(host, port, [resolver, answer](asio::error_code error, auto results) {
        answer->try_send(error, std::move(results));
    });
    auto [error, results] = co_await answer->async_receive(asio::experimental::as_tuple(asio::use_awaitable));
    if (error) co_return util::err(error.message());
    Endpoints endpoints;
    for (const auto& entry : results) endpoints.push_back(entry.endpoint());
    if (endpoints.empty()) co_return util::err("could not resolve to any address");
    co_return endpoints;
}

DialSeams process_dial_seams() {
    return {
        .resolve = system_resolve,
        .sleep = sleep_for,
        .log = [](std::string_view event, std::string_view detail) { log_conn_event_inner(event, detail, false); },
        .stop = process_stop_signal(),
    };
}

std::optional<std::string> server_name_problem(std::string_view host) {
    if (is_ip_address(host)) return std::nullopt;
    std::string_view name = host;
    // One closing dot marks a fully qualified name and is not counted in the length. A lone "."
    // becomes empty and is refused just below.
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    if (name.empty()) return "the name is empty";
    if (name.size() > 253) return "the name is longer than 253 characters";
    // Takes one label per round. "a..b" yields "a", then leaves ".b", whose label is empty and is
    // refused.
    while (true) {
        const std::size_t dot = name.find('.');
        const std::string_view label = name.substr(0, dot);
        if (label.empty()) return "the name has an empty label";
        if (label.size() > 63) return "a label is longer than 63 characters";
        if (label.front() == '-' || label.back() == '-') return "a label starts or ends with a hyphen";
        for (const char c : label) {
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == '-' || c == '_';
            if (!allowed) return "the name holds a character that a DNS name cannot";
        }
        // No further dot means the label just checked was the last one.
        if (dot == std::string_view::npos) return std::nullopt;
        name.remove_prefix(dot + 1);
    }
}

StreamDialer::StreamDialer(net::RootCertificates roots, DialSeams seams)
    : roots_(std::move(roots)), seams_(std::move(seams)) {}

// Takes params by value because the coroutines it starts refer to them across suspensions.
asio::awaitable<util::Result<util::Unit>> StreamDialer::dial(ConnectionSlots& slots, SubscriptionParams params,
                                                            std::chrono::milliseconds connect_timeout) const {
    co_await graceful_close(slots.writer);
    slots.reader.reset();
    reset_connection_statics();

    // The sequence fills a slot set of its own, so a stop that wins leaves the caller's empty.
    ConnectionSlots dialled;
    // Whichever side finishes first cancels the other; index 1 means the stop won, and a half-made
    // connection goes away with the local slots.
    auto outcome = co_await (connect_and_subscribe(dialled, params, connect_timeout) || wait_for_stop(seams_.stop));
    if (outcome.index() == 1) co_return util::err("dial aborted (stop requested)");
    auto result = std::move(std::get<0>(outcome));
    if (!result) co_return result;

    slots = std::move(dialled);
    // Counted once the slots hold the new connection, so a failed or aborted dial leaves the epoch
    // unchanged.
    SOCKET_EPOCH.fetch_add(1);
    {
        const LockedGlobal global = safe_lock_global();
        global->stream_connected = true;
        // The new connection starts with a fresh time, so silence is not measured from the
        // previous connection's last message.
        global->last_message_at = MonoClock::now();
    }
    co_return util::Unit{};
}

asio::awaitable<util::Result<std::shared_ptr<TlsConnection>>> StreamDialer::generate_stream(
    const SubscriptionParams& params, std::chrono::milliseconds connect_timeout) const {
    const std::string& host = params.stream_url;
    if (auto problem = server_name_problem(host)) co_return util::err("Invalid DNS name '" + host + "': " + *problem);
    auto settings = tls_settings(roots_);
    if (!settings) co_return util::err(settings.error());
    auto connection = std::make_shared<TlsConnection>(co_await asio::this_coro::executor, std::move(*settings));
    // Has to come before the handshake, which sends the server name and checks the certificate
    // against it.
    auto named = expect_server_name(connection->stream.native_handle(), host);
    if (!named) co_return util::err(named.error());

    // Captures nothing and takes the connection and parameters by value, so they live in the
    // coroutine's own frame. The seams are a reference, valid because the race is awaited within
    // this method.
    auto connect = [](const DialSeams& seams, std::shared_ptr<TlsConnection> target,
                      SubscriptionParams where) -> asio::awaitable<util::Result<util::Unit>> {
        auto endpoints = co_await seams.resolve(where.stream_url, where.stream_port);
        if (!endpoints) co_return util::err(endpoints.error());
        if (endpoints->empty()) co_return util::err("could not resolve to any address");
        auto& socket = target->stream.next_layer();
        auto connected = co_await connect_tcp(socket, *endpoints);
        if (!connected) co_return connected;
        // Set after connecting, because each attempt closes and reopens the socket and would drop
        // options set earlier.
        set_tcp_options(socket);
        auto [error] = co_await target->stream.async_handshake(asio::ssl::stream_base::client,
                                                               asio::experimental::as_tuple(asio::use_awaitable));
        if (error) co_return util::err(handshake_error_text(error, target->stream.native_handle()));
        co_return util::Unit{};
    };
    // The one timer covers resolving, every address tried and the handshake together, not each
    // step separately. Writing the requests afterwards is outside it.
    auto outcome = co_await (connect(seams_, connection, params) || seams_.sleep(connect_timeout));
    if (outcome.index() == 1) {
        co_return util::err("connect timed out after " + std::to_string(connect_timeout.count()) + "ms");
    }
    if (auto& connected = std::get<0>(outcome); !connected) co_return util::err(connected.error());
    co_return connection;
}

asio::awaitable<util::Result<util::Unit>> StreamDialer::connect_and_subscribe(
    ConnectionSlots& slots, const SubscriptionParams& params, std::chrono::milliseconds connect_timeout) const {
    auto connection = co_await generate_stream(params, connect_timeout);
    if (!connection) co_return util::err(connection.error());
    slots.reader.emplace(*connection);
    // Reader and writer share ownership of the one connection, so both slots must be emptied to
    // let it go.
    slots.writer.emplace(StreamWriter{*connection, seams_.sleep});

    // Empties both slots before returning the error, so a failure after this point never leaves a
    // connection in them.
    auto fail = [&slots](std::string text) -> asio::awaitable<util::Result<util::Unit>> {
        co_await graceful_close(slots.writer);
        slots.reader.reset();
        co_return util::err(std::move(text));
    };

    // A view into params, which outlives it. A token of white space alone trims to nothing and is
    // refused before a byte is written.
    const std::string_view session = trim_white_space(params.ssoid);
    if (session.empty()) {
        seams_.log("stream-auth-blocked", "reason=empty-ssoid");
        co_return co_await fail("refusing to authenticate with an empty session token");
    }
    // Logs the trimmed length and not the token, which is a credential: " abc " gives ssoidLen=3.
    seams_.log("stream-auth", "ssoidLen=" + std::to_string(session.size()));
    if (auto written = co_await write_line(*slots.writer, authentication_line(params.app_key, session)); !written) {
        co_return co_await fail(written.error());
    }
    if (auto written = co_await send_market_subscription(*slots.writer, params.market_ids); !written) {
        co_return co_await fail(written.error());
    }
    if (wants_order_subscription(params.market_ids)) {
        if (auto written = co_await send_order_subscription(*slots.writer); !written) {
            co_return co_await fail(written.error());
        }
    }
    co_return util::Unit{};
}

asio::awaitable<util::Result<util::Unit>> send_market_subscription(StreamWriter& writer, std::string_view market_ids) {
    ResumeClocks clocks;
    {
        // The clocks are copied in a block of their own, so the mutex is released before the write
        // suspends; held longer, it would block other users of the state for the whole write.
        const LockedGlobal global = safe_lock_global();
        clocks = {global->market_initial_clk, global->market_clk};
    }
    co_return co_await write_line(writer, market_subscription_line(market_ids, clocks));
}

asio::awaitable<util::Result<util::Unit>> send_order_subscription(StreamWriter& writer) {
    ResumeClocks clocks;
    {
        // Same short lock as for the markets, but with the order clocks, since the two
        // subscriptions resume independently.
        const LockedGlobal global = safe_lock_global();
        clocks = {global->order_initial_clk, global->order_clk};
    }
    co_return co_await write_line(writer, order_subscription_line(clocks));
}

}  // namespace stream
