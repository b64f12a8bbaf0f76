/*
 * Accepts TCP connections on the loopback address and passes each socket to a callback. Opening
 * binds the acceptor and spawns a detached accept loop; closing and reopening keep the remembered
 * port. The generation counter changes on each open and close, so a loop left from an earlier
 * opening ends itself.
 */
#include "fake_exchange/listener.h"

#include "fake_exchange/async_util.h"

namespace fake_exchange {

Listener::Listener(asio::io_context& io, OnAccept on_accept)
    : io_(io), on_accept_(std::move(on_accept)), acceptor_(io) {}

util::Result<util::Unit> Listener::open() {
    asio::error_code ec;
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), port_);
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        asio::error_code ignored;
        acceptor_.close(ignored);
        return util::err("cannot listen on 127.0.0.1:" + std::to_string(port_) + ": " + ec.message());
    }
    // Replaces a requested port 0 with the one the system chose, so a later reopening lands on the
    // same port.
    port_ = acceptor_.local_endpoint(ec).port();
    spawn_detached(io_.get_executor(), accept_loop(++generation_));
    return util::Unit{};
}

util::Result<uint16_t> Listener::bind(uint16_t port, bool listening) {
    port_ = port;
    auto opened = open();
    if (!opened) return util::err(opened.error());
    // The port is opened even when it should start closed, so that port 0 has already become a
    // real number.
    if (!listening) {
        auto closed = set_listening(false);
        if (!closed) return util::err(closed.error());
    }
    return port_;
}

util::Result<util::Unit> Listener::set_listening(bool listening) {
    if (listening == acceptor_.is_open()) return util::Unit{};
    if (listening) return open();
    ++generation_;
    asio::error_code ec;
    acceptor_.close(ec);
    return util::Unit{};
}

asio::awaitable<void> Listener::accept_loop(uint64_t generation) {
    // The cap counts accepts over the listener's whole life; reopening does not reset it.
    while (accepted_ < max_accepts && generation == generation_) {
        auto [ec, socket] = co_await acceptor_.async_accept(use_tuple);
        if (ec || generation != generation_) co_return;
        ++accepted_;
        on_accept_(std::move(socket));
    }
}

}  // namespace fake_exchange
