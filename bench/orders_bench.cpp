// The betting client against the loopback fake exchange over TLS: the cost of one call on a
// warm pool, and a burst of placements held by the exchange.
#include "fake_exchange/fake_exchange.h"
#include "orders/rpc_client.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <future>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Each benchmark starts its own exchange and client, then sends placements whose callbacks are
// turned into futures, so that the bench thread can wait for them. A failed start or answer ends
// the run with an error instead of a figure. Members are destroyed in reverse order, so the client
// goes before the exchange it talks to.
struct Bench {
    std::unique_ptr<fake_exchange::FakeExchange> fake;
    std::unique_ptr<orders::BettingRpcClient> client;
    std::string url;
};

// Any failed step returns an empty Bench. The client is set only in the last return, together with
// the exchange, so callers need to test nothing else.
Bench start_bench() {
    fake_exchange::Scenario scenario;
    scenario.lifetime = 120s;
    scenario.markets = {fake_exchange::sample_market()};
    auto fake = fake_exchange::FakeExchange::start(std::move(scenario));
    if (!fake) return {};
    orders::ClientSettings settings;
    // Log lines are dropped, so that writing them adds nothing to the measured time.
    settings.log = [](std::string_view, std::string_view) {};
    if (!settings.roots.add_pem((*fake)->ca_pem())) return {};
    settings.test_hosts = {"127.0.0.1"};
    auto client = orders::BettingRpcClient::create(std::move(settings));
    if (!client) return {};
    const std::string url =
        "https://127.0.0.1:" + std::to_string((*fake)->https_port()) + "/exchange/betting/json-rpc/v1";
    return {std::move(*fake), std::move(*client), url};
}

orders::RpcCall placement(const std::string& url, int n) {
    // nlohmann/json turns a brace list into an object when every element is a pair led by a
    // string, and otherwise into an array. The extra braces around the instruction therefore make
    // an array of one object.
    const nlohmann::json body = {
        {"jsonrpc", "2.0"},
        {"method", "SportsAPING/v1.0/placeOrders"},
        {"params",
         {{"marketId", "1.200806927"},
          {"instructions",
           {{{"selectionId", 47972},
             {"handicap", 0},
             {"side", "BACK"},
             {"orderType", "LIMIT"},
             {"limitOrder", {{"size", 2}, {"price", 1000}, {"persistenceType", "LAPSE"}}}}}}}},
        {"id", n}};
    // These values are matched to fields by position, so their order must follow the declaration
    // of RpcCall.
    return {body.dump(), "place_order", url, "fake-app-key", "fake-session-token", "tr-bench", false, 2};
}

// A promise can only be moved, so the shared pointer keeps the callback copyable and the promise
// alive for as long as the callback is held, even after this function has returned.
std::future<orders::RpcResult> start(orders::BettingRpcClient& client, orders::RpcCall call) {
    auto promise = std::make_shared<std::promise<orders::RpcResult>>();
    auto answer = promise->get_future();
    client.send(std::move(call), [promise](orders::RpcResult result) { promise->set_value(std::move(result)); });
    return answer;
}

// On a timeout the test stops before get(), which would block. get() also uses up the future, so
// ask only once per answer.
bool answered_ok(std::future<orders::RpcResult>& answer) {
    return answer.wait_for(10s) == std::future_status::ready && answer.get().ok();
}

// One placement at a time on the pooled connection; p50 and p99 of the whole round trip.
void BM_PlacementWarmPool(benchmark::State& state) {
    Bench bench = start_bench();
    if (!bench.client) return state.SkipWithError("fake exchange or client did not start");
    auto warm = start(*bench.client, placement(bench.url, 0));
    if (!answered_ok(warm)) return state.SkipWithError("warm-up call failed");
    std::vector<double> micros;
    int n = 1;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        auto answer = start(*bench.client, placement(bench.url, n++));
        if (!answered_ok(answer)) return state.SkipWithError("placement failed");
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(micros.begin(), micros.end());
    // With 2000 samples these are indexes 1000 and 1980. Multiplying before dividing matters, as
    // 99 / 100 alone is 0 in integers.
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["connections"] = static_cast<double>(bench.fake->connection_count(fake_exchange::Service::https));
}
BENCHMARK(BM_PlacementWarmPool)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Fifty placements at once, each held 200 ms by the exchange: the time until the last answer.
void BM_FiftyPlacementsHeld200ms(benchmark::State& state) {
    Bench bench = start_bench();
    if (!bench.client) return state.SkipWithError("fake exchange or client did not start");
    fake_exchange::FaultRule delay;
    delay.kind = fake_exchange::FaultKind::delay;
    delay.delay = 200ms;
    // Must match the method name written in placement().
    delay.rpc_method = "SportsAPING/v1.0/placeOrders";
    delay.times = -1;
    bench.fake->add_fault(delay);
    int n = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        std::vector<std::future<orders::RpcResult>> answers;
        // All fifty are sent before the first wait, so their holds overlap: one after another they
        // would take at least 50 x 200 ms = 10 s.
        for (int i = 0; i < 50; ++i) answers.push_back(start(*bench.client, placement(bench.url, n++)));
        for (auto& answer : answers)
            if (!answered_ok(answer)) return state.SkipWithError("placement failed");
        // UseManualTime takes this value, in seconds, as the iteration's time.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["connections"] = static_cast<double>(bench.fake->connection_count(fake_exchange::Service::https));
}
BENCHMARK(BM_FiftyPlacementsHeld200ms)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
