/*
 * Helpers that run a fake exchange inside the test process and talk to it over TLS. A test calls
 * start_exchange and keeps the handle, opens clients with connect_to or authenticated_client, and
 * sends texts built by the line and body helpers. When the handle goes out of scope, the exchange
 * is stopped and its stream output is checked against the schema, so every test using it gets that
 * check too. A failed start or connect is recorded as a test failure and returned as null, which
 * callers have to check before use.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "fake_exchange/fake_exchange.h"
#include "stream_schema.h"
#include "tls_test_client.h"

namespace fake_exchange::testing {

inline Scenario test_scenario() {
    Scenario s;
    s.lifetime = std::chrono::seconds(60);
    s.markets = {sample_market("1.200806927"), sample_market("1.200806928")};
    s.account = default_account();
    return s;
}

inline const StreamSchema& stream_schema() {
    // Loaded once, on first use, and kept for the whole run; a failed load is kept as well and
    // throws on each call.
    static const auto schema = StreamSchema::load(std::string(FAKE_EXCHANGE_TEST_DATA) + "/stream-api-schema.json");
    if (!schema) throw std::runtime_error(schema.error());
    return *schema;
}

// Every message the exchange's stream composed passes the exchange's published schema.
inline void expect_schema_valid(const FakeExchange& fx) {
    size_t failures = 0;
    for (const auto& sent : fx.sent_stream_messages()) {
        // Parsing with exceptions off turns a broken line into a discarded value that goes to the
        // check instead of ending the test.
        const auto faults = stream_schema().check(nlohmann::json::parse(sent.line, nullptr, false));
        for (const auto& fault : faults)
            if (failures++ < 10) ADD_FAILURE() << "schema: " << fault << " in " << sent.line.substr(0, 400);
    }
}

// Stops the exchange, then checks what its stream sent against the schema.
struct SchemaCheckedStop {
    void operator()(FakeExchange* fx) const {
        // The exchange owns the record of sent lines, so the check comes after the stop and before
        // the delete.
        fx->stop();
        fx->wait_stopped(5s);
        expect_schema_valid(*fx);
        delete fx;
    }
};
using ExchangeHandle = std::unique_ptr<FakeExchange, SchemaCheckedStop>;

inline ExchangeHandle start_exchange(Scenario scenario = test_scenario()) {
    auto fx = FakeExchange::start(std::move(scenario));
    EXPECT_TRUE(fx.ok()) << (fx.ok() ? "" : fx.error());
    // A null handle never runs its deleter, so a failed start does not reach stop.
    return ExchangeHandle(fx.ok() ? fx->release() : nullptr);
}

inline std::unique_ptr<TlsTestClient> connect_to(uint16_t port, const FakeExchange& fx,
                                                 const std::string& host = "stream-api.test") {
    auto client = TlsTestClient::connect(port, {host, fx.ca_pem(), 3s});
    EXPECT_TRUE(client.ok()) << (client.ok() ? "" : client.error());
    return client.ok() ? std::move(*client) : nullptr;
}

inline nlohmann::json read_json(TlsTestClient& client, std::chrono::milliseconds timeout = 3s) {
    auto line = client.read_line(timeout);
    // Failures come back as an object with readError or unparsed, so a caller's field check fails,
    // or can ask for that key, without an exception.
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
    // The update replaces whole top-level members: an extra marketFilter takes the place of the
    // default one and is not merged into it.
    sub.update(extra);
    return sub.dump() + "\r\n";
}

// A stream client that is connected, has read the connection line and is authenticated.
inline std::unique_ptr<TlsTestClient> authenticated_client(const FakeExchange& fx) {
    auto client = connect_to(fx.stream_port(), fx);
    if (!client) return nullptr;
    // Both replies are consumed here, so the next line a test reads belongs to its own request.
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
