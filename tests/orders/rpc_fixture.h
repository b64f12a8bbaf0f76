/*
 * Runs a BettingRpcClient against a fake exchange over TLS, for tests that count requests and read
 * log events. SetUp starts the exchange and fixes the URL, and the first use of the shared client
 * builds it from settings that need that exchange's roots. A call is sent with a callback that
 * fills a future, then waited for, so a test reads as if sending were synchronous. Faults go into
 * the exchange before the send; its recorded requests and the event log are examined afterwards.
 */
#pragma once

#include "fake_exchange/fake_exchange.h"
#include "orders/rpc_client.h"
#include "support/fake_exchange_roots.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace orders::testing {

using namespace std::chrono_literals;

struct Event {
    std::string name;
    std::string detail;
    bool operator==(const Event&) const = default;
    friend void PrintTo(const Event& e, std::ostream* out) { *out << e.name << " {" << e.detail << "}"; }
};

// Connection-log events as the client writes them.
class EventLog {
public:
    void add(std::string_view name, std::string_view detail) {
        std::lock_guard lock(mutex_);
        events_.push_back({std::string(name), std::string(detail)});
    }
    // Returns a copy taken under the lock, so a test can index and compare it while the client
    // goes on logging.
    std::vector<Event> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

inline fake_exchange::Scenario short_scenario() {
    fake_exchange::Scenario scenario;
    scenario.lifetime = 30s;
    scenario.markets = {fake_exchange::sample_market()};
    return scenario;
}

inline std::string rpc_body(const std::string& method, nlohmann::json params = nlohmann::json::object()) {
    return nlohmann::json{{"jsonrpc", "2.0"}, {"method", "SportsAPING/v1.0/" + method}, {"params", params}, {"id", 1}}
        .dump();
}

// The customerRef equals the default reference of RpcFixture::call, so the body and the log name
// the same placement. The outer brace level around the instruction makes a JSON array holding one
// object; without it the instruction would become a bare object.
inline std::string place_body() {
    return rpc_body("placeOrders",
                    {{"marketId", "1.200806927"},
                     {"customerRef", "tr-0123456789abcdef01"},
                     {"instructions",
                      {{{"selectionId", 47972},
                        {"handicap", 0},
                        {"side", "BACK"},
                        {"orderType", "LIMIT"},
                        {"limitOrder", {{"size", 2}, {"price", 2.5}, {"persistenceType", "LAPSE"}}}}}}});
}

// A fake exchange and a client that trusts it, with short waits unless a test sets its own.
class RpcFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto started = fake_exchange::FakeExchange::start(short_scenario());
        ASSERT_TRUE(started.ok()) << (started.ok() ? "" : started.error());
        fake = std::move(*started);
        url = "https://127.0.0.1:" + std::to_string(fake->https_port()) + "/exchange/betting/json-rpc/v1";
    }

    ClientSettings settings(std::chrono::milliseconds retry_wait = 5ms) {
        ClientSettings s;
        s.connect_timeout = 1s;
        s.request_timeout = 2s;
        s.retry_wait = retry_wait;
        s.betting_domains = {"betfair.com", "betfair.bet.br"};
        s.log = [this](std::string_view name, std::string_view detail) { log.add(name, detail); };
        s.roots = test_support::fake_exchange_roots(*fake);
        s.test_hosts = {"127.0.0.1"};
        return s;
    }

    // Built on first use, because settings() reads the roots of an exchange that exists only after
    // SetUp. A test that needs other settings makes its own client and goes through send_on.
    BettingRpcClient& client() {
        if (!client_) {
            auto made = BettingRpcClient::create(settings());
            EXPECT_TRUE(made.ok());
            client_ = std::move(*made);
        }
        return *client_;
    }

    RpcCall call(std::string command, std::string body, bool idempotent, std::uint8_t max_attempts,
                 std::string reference = "tr-0123456789abcdef01") const {
        return RpcCall{std::move(body), std::move(command), url, "fake-app-key", "fake-session-token",
                       std::move(reference), idempotent, max_attempts};
    }

    // The callback shares ownership of the promise, so an answer that arrives after wait() has
    // given up still has somewhere to go. A second callback for one call would throw from
    // set_value.
    static std::future<RpcResult> start(BettingRpcClient& c, RpcCall rpc) {
        auto promise = std::make_shared<std::promise<RpcResult>>();
        auto answer = promise->get_future();
        c.send(std::move(rpc), [promise](RpcResult result) { promise->set_value(std::move(result)); });
        return answer;
    }

    // The 20 s limit turns a lost callback into an error instead of a hung test. A future can be
    // waited for once here, since get() leaves it empty.
    static RpcResult wait(std::future<RpcResult>& answer) {
        if (answer.wait_for(20s) != std::future_status::ready) return util::err("no answer");
        return answer.get();
    }

    RpcResult send(RpcCall rpc) { return send_on(client(), std::move(rpc)); }

    static RpcResult send_on(BettingRpcClient& c, RpcCall rpc) {
        auto answer = start(c, std::move(rpc));
        return wait(answer);
    }

    std::vector<fake_exchange::RecordedRequest> betting_requests() const {
        std::vector<fake_exchange::RecordedRequest> found;
        for (auto& request : fake->requests())
            if (request.target.starts_with("/exchange/betting")) found.push_back(request);
        return found;
    }

    // Adds the same prefix as rpc_body, so "placeOrders" becomes "SportsAPING/v1.0/placeOrders",
    // exactly the method in the request. An empty name stays empty and gets no prefix.
    fake_exchange::FaultRule fault(fake_exchange::FaultKind kind, int times, std::string method = {}) const {
        fake_exchange::FaultRule rule;
        rule.service = fake_exchange::Service::https;
        rule.kind = kind;
        rule.rpc_method = method.empty() ? std::string() : "SportsAPING/v1.0/" + method;
        rule.times = times;
        return rule;
    }

    std::unique_ptr<fake_exchange::FakeExchange> fake;
    std::string url;
    EventLog log;
    // Declared last and so destroyed first: the client's log callback writes to the fixture's log,
    // which has to outlive it.
    std::unique_ptr<BettingRpcClient> client_;
};

}  // namespace orders::testing
