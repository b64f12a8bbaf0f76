#pragma once

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fake_exchange/book_changes.h"
#include "fake_exchange/exchange_state.h"
#include "fake_exchange/order_stream_view.h"
#include "fake_exchange/stream_end.h"
#include "fake_exchange/stream_protocol.h"

namespace fake_exchange {

// What a connection tells the server: a market subscription it accepted, and changes of the
// account's orders that a replayed line made, for every connection.
struct SessionHooks {
    std::function<void()> market_subscribed;
    std::function<void(const BookChanges&)> order_changes;
};

// One Stream API connection: the connection line, authentication, market and order
// subscriptions with their images, heartbeats both ways, script and replay, and the faults.
class StreamSession : public std::enable_shared_from_this<StreamSession> {
public:
    StreamSession(asio::ip::tcp::socket socket, asio::ssl::context& tls, ExchangeState& state, size_t index,
                  std::optional<FaultRule> connection_fault, SessionHooks hooks);

    void start();
    void close();
    bool closed() const { return closed_; }
    bool authenticated() const { return authenticated_; }
    bool order_subscribed() const { return order_sub_.has_value(); }

    // Queues bytes as they are (line end included).
    void send_bytes(std::string bytes, bool split = false, bool close_after = false);
    void send_json(const nlohmann::ordered_json& message, bool close_after = false);
    // A market change ("mc" list) stamped with this connection's subscription id, clock and pt.
    void send_market_change(const nlohmann::ordered_json& mc);
    void send_order_change(const nlohmann::ordered_json& oc);
    // What an operation changed, as this connection's subscriptions show it.
    void send_changes(const BookChanges& changes);
    void send_line_fault(const std::string& name);
    // Sends the bytes as they are, then ends the connection's sending side as `how` says.
    void end_after(std::string bytes, StreamEnd how);

    static constexpr size_t max_line_bytes = 1024 * 1024;
    static constexpr size_t max_lines_read = 1'000'000;
    static constexpr size_t max_writes = 10'000'000;

private:
    enum class Channel { market, order };
    struct Outgoing {
        std::string bytes;
        bool split = false;
        bool close_after = false;
        std::optional<StreamEnd> end;
    };

    asio::awaitable<void> run();
    asio::awaitable<void> read_lines();
    asio::awaitable<void> write_queue();
    asio::awaitable<void> end_sending(StreamEnd how);
    asio::awaitable<void> heartbeats(Channel channel, std::chrono::milliseconds interval, uint64_t generation);
    asio::awaitable<void> delayed_heartbeat_reply(int64_t id, std::chrono::milliseconds delay);
    asio::awaitable<void> run_script(uint64_t generation);
    asio::awaitable<void> replay(Replay replay, uint64_t generation);

    // Takes a replayed line into the books (when no replay is further on) and sends what this
    // connection needs beside the line as recorded.
    void take_replayed(const std::string& line, size_t index);
    void handle_line(const std::string& line);
    void authenticate(const nlohmann::ordered_json& request, int64_t id);
    // The request's subscription with its id and clamped heartbeat; answers the failure itself.
    std::optional<stream::Subscription> accept_subscription(const nlohmann::ordered_json& request, int64_t id);
    void subscribe_markets(const nlohmann::ordered_json& request, int64_t id);
    void subscribe_orders(const nlohmann::ordered_json& request, int64_t id);
    bool fail_request(int64_t id, const std::string& code, bool close_after);
    std::chrono::milliseconds heartbeat_interval(int64_t requested) const;
    void note_write(Channel channel);

    asio::ip::tcp::socket& tcp() { return stream_.next_layer(); }

    asio::ssl::stream<asio::ip::tcp::socket> stream_;
    ExchangeState& state_;
    size_t index_;
    std::string connection_id_;
    std::optional<FaultRule> connection_fault_;
    SessionHooks hooks_;
    OrderStreamView order_view_;
    bool closed_ = false;
    bool handshaken_ = false;
    bool authenticated_ = false;
    bool muted_ = false;  // a stalled connection answers nothing more
    bool first_line_seen_ = false;
    std::optional<stream::Subscription> market_sub_;
    std::optional<stream::Subscription> order_sub_;
    std::string market_clk_;
    std::string order_clk_;
    uint64_t market_generation_ = 0;
    uint64_t order_generation_ = 0;
    std::chrono::steady_clock::time_point last_market_write_{};
    std::chrono::steady_clock::time_point last_order_write_{};
    std::deque<Outgoing> queue_;
    asio::steady_timer wake_;  // wakes the writer
    asio::steady_timer hold_;  // keeps a connection that does nothing open
    std::chrono::milliseconds lifetime_;
};

}  // namespace fake_exchange
