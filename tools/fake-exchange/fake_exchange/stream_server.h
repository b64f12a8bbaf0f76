#pragma once

#include <asio.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake_exchange/exchange_state.h"
#include "fake_exchange/listener.h"
#include "fake_exchange/stream_session.h"
#include "fake_exchange/tls_contexts.h"

namespace fake_exchange {

// The Stream API endpoint. Everything but construction runs on the I/O thread.
class StreamServer {
public:
    // `on_market_subscription` is called on every accepted market subscription.
    StreamServer(asio::io_context& io, ExchangeState& state, TlsContexts& tls,
                 std::function<void()> on_market_subscription);

    util::Result<uint16_t> bind(uint16_t port, bool listening) { return listener_.bind(port, listening); }
    Listener& listener() { return listener_; }

    // To every open, authenticated connection.
    void push_bytes(const std::string& bytes, bool split);
    void push_market_change(const nlohmann::ordered_json& mc);
    void push_changes(const BookChanges& changes);
    void push_line_fault(const std::string& name);
    void end_sessions(const std::string& last_bytes, StreamEnd how);
    // Closes the open connections and keeps listening.
    void drop_sessions();
    void close_all();

private:
    void accept(asio::ip::tcp::socket socket);
    std::vector<std::shared_ptr<StreamSession>> live();

    ExchangeState& state_;
    TlsContexts& tls_;
    std::function<void()> on_market_subscription_;
    Listener listener_;
    std::vector<std::weak_ptr<StreamSession>> sessions_;
};

}  // namespace fake_exchange
