#pragma once

#include <asio.hpp>

#include <cstdint>
#include <functional>

#include "util/result.h"

namespace fake_exchange {

// A TCP acceptor on 127.0.0.1 that can be closed (the port then refuses connections) and opened
// again on the same port.
class Listener {
public:
    using OnAccept = std::function<void(asio::ip::tcp::socket)>;

    Listener(asio::io_context& io, OnAccept on_accept);

    // Binds the port (0: an ephemeral one) and, when `listening`, starts accepting.
    util::Result<uint16_t> bind(uint16_t port, bool listening);
    // Must run on the I/O thread.
    util::Result<util::Unit> set_listening(bool listening);
    uint16_t port() const { return port_; }

    static constexpr size_t max_accepts = 100'000;

private:
    util::Result<util::Unit> open();
    asio::awaitable<void> accept_loop(uint64_t generation);

    asio::io_context& io_;
    OnAccept on_accept_;
    asio::ip::tcp::acceptor acceptor_;
    uint16_t port_ = 0;
    uint64_t generation_ = 0;
    size_t accepted_ = 0;
};

}  // namespace fake_exchange
