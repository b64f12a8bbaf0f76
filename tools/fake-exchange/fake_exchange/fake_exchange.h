#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/exchange_state.h"
#include "fake_exchange/model.h"
#include "fake_exchange/stream_end.h"
#include "util/result.h"

namespace fake_exchange {

// A fake of the exchange on 127.0.0.1: the Stream API on one TLS port; the JSON-RPC and
// single-sign-on endpoints on one HTTPS port. It runs on its own I/O thread and stops by itself
// when the scenario's lifetime has passed. Every member may be called from any thread.
class FakeExchange {
public:
    static util::Result<std::unique_ptr<FakeExchange>> start(Scenario scenario);
    ~FakeExchange();
    FakeExchange(const FakeExchange&) = delete;
    FakeExchange& operator=(const FakeExchange&) = delete;

    uint16_t stream_port() const;
    uint16_t https_port() const;
    // The test CA the server certificates chain to, PEM.
    const std::string& ca_pem() const;
    util::Result<std::filesystem::path> write_ca_file(const std::filesystem::path& directory) const;

    // Changes the running scenario (credentials, markets, stream settings, canned answers...).
    void configure(const std::function<void(Scenario&)>& change);
    void add_fault(FaultRule rule);
    void clear_faults();
    // Closes a port (connections are refused) or opens it again.
    util::Result<util::Unit> set_listening(Service service, bool listening);

    // To every open, authenticated stream connection.
    void push_stream_bytes(std::string bytes, bool split_records = false);
    void push_stream_line(const std::string& line) { push_stream_bytes(line + "\r\n"); }
    void push_market_change(const nlohmann::json& mc);
    // Closes every open stream connection; new ones are still accepted.
    void drop_stream_connections();
    // Sends `last_bytes` on every open, authenticated stream connection, then ends it as `how` says.
    void end_stream_connections(std::string last_bytes, StreamEnd how);
    util::Result<util::Unit> push_line_fault(const std::string& name);
    // Ends the account's session as the exchange does: the session is invalid until the next
    // login, and every open stream connection gets INVALID_SESSION_INFORMATION and is closed.
    void end_session();
    // Lapses the market's unmatched LAPSE orders and reports them on the order stream.
    void lapse_orders(const std::string& market_id);
    // Moves a market at once, as a scenario's moves do at their times: both streams show it.
    util::Result<util::Unit> move_market(const MarketMove& move);
    // Changes a market's status ("OPEN", "SUSPENDED", "CLOSED") and in-play flag, sends the new
    // market definition on the stream and, when it turns in play or closes, lapses its orders.
    util::Result<util::Unit> set_market_status(const std::string& market_id, const std::string& status, bool in_play);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedLine> stream_lines() const;
    // Every message the stream composed and sent (not replayed, pushed or faulty bytes).
    std::vector<RecordedLine> sent_stream_messages() const;
    size_t connection_count(Service service) const;
    size_t authenticated_stream_connections() const;
    std::vector<Order> orders() const;

    void stop();
    bool wait_stopped(std::chrono::milliseconds timeout);
    bool stopped() const;

private:
    struct Impl;
    explicit FakeExchange(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace fake_exchange
