#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fake_exchange/fake_exchange.h"
#include "tls_test_client.h"

namespace fake_exchange::testing {

inline Scenario test_scenario() {
    Scenario s;
    s.lifetime = std::chrono::seconds(60);
    s.markets = {sample_market("1.200806927"), sample_market("1.200806928")};
    s.account = default_account();
    return s;
}

inline std::unique_ptr<FakeExchange> start_exchange(Scenario scenario = test_scenario()) {
    auto fx = FakeExchange::start(std::move(scenario));
    EXPECT_TRUE(fx.ok()) << (fx.ok() ? "" : fx.error());
    return fx.ok() ? std::move(*fx) : nullptr;
}

inline std::unique_ptr<TlsTestClient> connect_to(uint16_t port, const FakeExchange& fx,
                                                 const std::string& host = "stream-api.test") {
    auto client = TlsTestClient::connect(port, {host, fx.ca_pem(), 3s});
    EXPECT_TRUE(client.ok()) << (client.ok() ? "" : client.error());
    return client.ok() ? std::move(*client) : nullptr;
}

inline nlohmann::json read_json(TlsTestClient& client, std::chrono::milliseconds timeout = 3s) {
    auto line = client.read_line(timeout);
    if (!line) return {{"readError", line.error()}};
    auto parsed = nlohmann::json::parse(*line, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json{{"unparsed", *line}} : parsed;
}

inline std::string auth_line(const std::string& app_key = "fake-app-key",
                             const std::string& session = "fake-session-token") {
    return nlohmann::json{{"op", "authentication"}, {"id", 1}, {"appKey", app_key}, {"session", session}}.dump() +
           "\r\n";
}

inline std::string market_subscription(nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json sub = {{"op", "marketSubscription"},
                          {"id", 2},
                          {"heartbeatMs", 500},
                          {"marketFilter", {{"marketIds", {"1.200806927"}}}},
                          {"marketDataFilter", {{"fields", {"EX_ALL_OFFERS", "EX_MARKET_DEF", "EX_LTP"}}}}};
    sub.update(extra);
    return sub.dump() + "\r\n";
}

// A stream client that is connected, has read the connection line and is authenticated.
inline std::unique_ptr<TlsTestClient> authenticated_client(const FakeExchange& fx) {
    auto client = connect_to(fx.stream_port(), fx);
    if (!client) return nullptr;
    EXPECT_EQ(read_json(*client)["op"], "connection");
    EXPECT_TRUE(client->write(auth_line()).ok());
    EXPECT_EQ(read_json(*client)["statusCode"], "SUCCESS");
    return client;
}

inline HeaderList rpc_headers(const std::string& session = "fake-session-token") {
    return {{"X-Application", "fake-app-key"},
            {"X-Authentication", session},
            {"Accept", "application/json"},
            {"Content-Type", "application/json"}};
}

inline std::string rpc_body(const std::string& method, nlohmann::json params = nlohmann::json::object(), int id = 1) {
    return nlohmann::json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}, {"id", id}}.dump();
}

}  // namespace fake_exchange::testing
