#pragma once

#include <deque>
#include <map>

#include "exchange_fixture.h"

namespace fake_exchange::testing {

// A market where others offer 6 to back at 3.0 and 20 at 2.9, and 8 to lay at 3.1; a second runner
// with money on both sides; and a handicap market.
inline Scenario trading_scenario() {
    Scenario s = test_scenario();
    Market m = sample_market("1.5");
    m.runners = {Runner{11, "Alpha", 0, "ACTIVE", {{3.0, 6}, {2.9, 20}}, {{3.1, 8}}, {{2.9, 10}, {3.0, 5}}, 2.9, 15, {}, 0},
                 Runner{12, "Beta", 0, "ACTIVE", {{1.5, 50}}, {{1.6, 40}}, {}, std::nullopt, 0, {}, 0}};
    Market handicap = sample_market("1.6");
    handicap.market_type = "ASIAN_HANDICAP";
    handicap.runners = {Runner{21, "Home -1.5", -1.5, "ACTIVE", {{1.9, 10}}, {{2.2, 10}}, {}, std::nullopt, 0, {}, 0},
                        Runner{22, "Away +1.5", 1.5, "ACTIVE", {{1.9, 10}}, {{2.2, 10}}, {}, std::nullopt, 0, {}, 0}};
    s.markets = {m, handicap};
    return s;
}

// A stream connection subscribed to markets and to the account's orders, keeping what arrives by
// kind so a test can take the next market or order change whatever came between.
class Watcher {
public:
    Watcher(const FakeExchange& fx, std::vector<std::string> markets = {"1.5"},
            nlohmann::json fields = {"EX_ALL_OFFERS", "EX_TRADED", "EX_TRADED_VOL", "EX_LTP", "EX_MARKET_DEF"}) {
        client_ = authenticated_client(fx);
        if (!client_) return;
        nlohmann::json sub = {{"op", "marketSubscription"}, {"id", 2}, {"heartbeatMs", 5000},
                              {"marketFilter", {{"marketIds", markets}}}, {"marketDataFilter", {{"fields", fields}}}};
        EXPECT_TRUE(client_->write(sub.dump() + "\r\n").ok());
        market_image = next("mcm");
        EXPECT_TRUE(client_->write(R"({"op":"orderSubscription","id":3,"heartbeatMs":5000})" "\r\n").ok());
        order_image = next("ocm");
    }
    explicit operator bool() const { return client_ != nullptr; }

    // The next "mcm" or "ocm" with changes, heartbeats and status messages left out.
    nlohmann::json next(const std::string& op, std::chrono::milliseconds timeout = 3s) {
        for (int n = 0; n < 50 && queues_[op].empty(); ++n) {
            const nlohmann::json message = read_json(*client_, timeout);
            if (message.contains("readError")) return message;
            if (message.value("ct", "") == "HEARTBEAT" || message["op"] == "status") continue;
            queues_[message.value("op", "")].push_back(message);
        }
        if (queues_[op].empty()) return {{"readError", "nothing"}};
        nlohmann::json out = queues_[op].front();
        queues_[op].pop_front();
        return out;
    }

    nlohmann::json market_image, order_image;

private:
    std::unique_ptr<TlsTestClient> client_;
    std::map<std::string, std::deque<nlohmann::json>> queues_;
};

// A trading exchange and a JSON-RPC connection to it.
struct TradingSession {
    explicit TradingSession(Scenario scenario = trading_scenario()) : fx(start_exchange(std::move(scenario))) {
        if (fx) rpc = connect_to(fx->https_port(), *fx, "api.test");
    }
    bool ready() const { return fx && rpc; }

    ExchangeHandle fx;
    std::unique_ptr<TlsTestClient> rpc;
};

// Tests on the trading scenario, with its exchange and a JSON-RPC connection ready.
class TradingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session_.ready()); }

    TradingSession session_;
    ExchangeHandle& fx = session_.fx;
    TlsTestClient& rpc() { return *session_.rpc; }
};

inline nlohmann::json rpc_result(TlsTestClient& client, const std::string& method, const nlohmann::json& params) {
    auto reply = client.request("POST", "/exchange/betting/json-rpc/v1", rpc_headers(),
                                rpc_body("SportsAPING/v1.0/" + method, params), 5s);
    if (!reply) return {{"transportError", reply.error()}};
    const auto body = nlohmann::json::parse(reply->body, nullptr, false);
    return body.contains("result") ? body["result"] : body;
}

inline nlohmann::json limit_instruction(int64_t selection, const std::string& side, double size, double price,
                                        nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json limit = {{"size", size}, {"price", price}, {"persistenceType", "LAPSE"}};
    limit.update(extra);
    return {{"selectionId", selection}, {"side", side}, {"orderType", "LIMIT"}, {"limitOrder", limit}};
}

inline nlohmann::json place(TlsTestClient& rpc, nlohmann::json instructions, const std::string& market = "1.5") {
    return rpc_result(rpc, "placeOrders", {{"marketId", market}, {"instructions", std::move(instructions)}});
}

// The [price, size] levels of a ladder, whatever their order.
inline std::map<double, double> levels(const nlohmann::json& ladder) {
    std::map<double, double> out;
    for (const auto& l : ladder) out[l.at(0).get<double>()] = l.at(1).get<double>();
    return out;
}

inline const nlohmann::json& runner_of(const nlohmann::json& mc, int64_t id) {
    static const nlohmann::json none = nlohmann::json::object();
    if (const auto rcs = mc.find("rc"); rcs != mc.end())
        for (const auto& rc : *rcs)
            if (rc["id"] == id) return rc;
    return none;
}

}  // namespace fake_exchange::testing
