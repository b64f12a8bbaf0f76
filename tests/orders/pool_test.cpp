/*
 * Checks how the order client shares connections between calls, and what becomes of calls still
 * waiting. A stall holds one placement at the exchange while the test sends others or destroys the
 * client. Both stall tests first wait until the exchange has the request, since otherwise the
 * placement might not be in flight yet.
 */
#include "rpc_fixture.h"

namespace orders::testing {
namespace {

using fake_exchange::FaultKind;

class Pool : public RpcFixture {};

TEST_F(Pool, CallsOneAfterAnotherShareOneConnection) {
    for (const char* command : {"list_orders", "place_order", "cancel_order", "list_orders"}) {
        const std::string body = std::string(command) == "place_order" ? place_body() : rpc_body("listCurrentOrders");
        auto result = send(call(command, body, true, 2));
        ASSERT_TRUE(result.ok()) << result.error();
    }
    // The fake numbers connections from 1. A call that opened its own would raise the count and
    // carry a higher number.
    EXPECT_EQ(fake->connection_count(fake_exchange::Service::https), 1u);
    for (const auto& request : betting_requests()) EXPECT_EQ(request.connection, 1u);
}

// Not serialised: while one call is held by the exchange, others go out and come back.
TEST_F(Pool, AHeldCallDoesNotHoldUpTheOthers) {
    // One placement is held, and listings do not match the method name, so they are answered
    // normally.
    fake->add_fault(fault(FaultKind::stall_after_request, 1, "placeOrders"));
    auto held = start(client(), call("place_order", place_body(), false, 2));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (betting_requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    ASSERT_EQ(betting_requests().size(), 1u);

    std::vector<std::future<RpcResult>> others;
    for (int i = 0; i < 4; ++i)
        others.push_back(start(client(), call("list_orders", rpc_body("listCurrentOrders"), true, 2)));
    for (auto& other : others) {
        auto result = wait(other);
        EXPECT_TRUE(result.ok()) << result.error();
    }
    // A wait of zero just looks at the state. It has to come before wait(held), which lasts until
    // the request time-out ends the call.
    EXPECT_EQ(held.wait_for(0s), std::future_status::timeout) << "still held while the others were answered";
    auto result = wait(held);
    EXPECT_TRUE(result.error().starts_with("AMBIGUOUS|")) << result.error();
}

TEST_F(Pool, CallsInFlightWhenTheClientStopsAreAnswered) {
    fake->add_fault(fault(FaultKind::stall_after_request, -1, "placeOrders"));
    auto made = BettingRpcClient::create(settings());
    ASSERT_TRUE(made.ok());
    auto held = start(**made, call("place_order", place_body(), false, 2));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (betting_requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    // Destroying the client must still run the callback, or the caller would wait for good. The
    // answer is AMBIGUOUS because the exchange already had the order and may have acted on it.
    made->reset();
    auto result = wait(held);
    EXPECT_EQ(result.error(), "AMBIGUOUS|betting rpc client stopped");
}

}  // namespace
}  // namespace orders::testing
