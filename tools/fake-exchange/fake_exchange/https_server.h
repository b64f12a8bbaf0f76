#pragma once

#include <asio.hpp>

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/book_changes.h"
#include "fake_exchange/exchange_state.h"
#include "fake_exchange/listener.h"
#include "fake_exchange/tls_contexts.h"

namespace fake_exchange {

class HttpsConnection;

// The HTTPS endpoints (JSON-RPC and single sign-on) with keep-alive connections, the request
// log and the faults. Everything but construction runs on the I/O thread.
class HttpsServer {
public:
    using OnBookChanges = std::function<void(const BookChanges& changes)>;

    HttpsServer(asio::io_context& io, ExchangeState& state, TlsContexts& tls, OnBookChanges on_book_changes);

    util::Result<uint16_t> bind(uint16_t port, bool listening) { return listener_.bind(port, listening); }
    Listener& listener() { return listener_; }
    void close_all();

private:
    void accept(asio::ip::tcp::socket socket);

    ExchangeState& state_;
    TlsContexts& tls_;
    OnBookChanges on_book_changes_;
    Listener listener_;
    std::vector<std::weak_ptr<HttpsConnection>> connections_;
};

}  // namespace fake_exchange
