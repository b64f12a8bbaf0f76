/*
 * Checks how often a betting call reaches the exchange when the connection fails after the request
 * has gone out. The exchange is told to drop, reset or stall one request of a given method, and
 * its record of requests is compared with the count taken before the send. The event log completes
 * the picture, because it tells a retry made by the client from one made beneath it.
 */
#include "rpc_fixture.h"

namespace orders::testing {
namespace {

using fake_exchange::FaultKind;

class SingleSend : public RpcFixture {
protected:
    // A listing first, so the placement goes out on a pooled connection that has served before.
    void warm_pool() {
        auto warm = send(call("list_orders", rpc_body("listCurrentOrders"), true, 2));
        ASSERT_TRUE(warm.ok()) << warm.error();
    }

    std::vector<fake_exchange::RecordedRequest> placements() const {
        std::vector<fake_exchange::RecordedRequest> found;
        for (auto& request : betting_requests())
            if (request.body.find("placeOrders") != std::string::npos) found.push_back(request);
        return found;
    }
};

// libcurl resends a request on a fresh connection when a reused one closes without an answer;
// for a placement that second send could be a second order.
TEST_F(SingleSend, APlacementLostOnAReusedConnectionIsNeverSentAgain) {
    struct Case {
        FaultKind kind;
        const char* error;
    };
    // The stall ends through the client's 2 s request timeout; the other two faults end the
    // connection at once.
    const Case cases[] = {
        {FaultKind::close_after_request, "AMBIGUOUS|connection lost after the request was sent"},
        {FaultKind::reset_after_request, "AMBIGUOUS|"},
        {FaultKind::stall_after_request, "AMBIGUOUS|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        fake->clear_faults();
        // The previous case broke its connection, so a new one is pooled here before the counts
        // are taken. The fault is added afterwards and cannot hit the listing.
        warm_pool();
        const std::size_t placed_before = placements().size();
        const std::size_t connections_before = fake->connection_count(fake_exchange::Service::https);
        const std::size_t events_before = log.events().size();
        fake->add_fault(fault(c.kind, 1, "placeOrders"));

        // Two attempts are allowed, so a single send shows that the call was held back for not
        // being idempotent, not for lack of attempts.
        auto result = send(call("place_order", place_body(), false, 2));

        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.error().starts_with(c.error)) << result.error();
        const auto placed = placements();
        ASSERT_EQ(placed.size(), placed_before + 1) << "sent once";
        // Connections are numbered from one, so the count before the send is also the number of
        // the newest, pooled one.
        EXPECT_EQ(placed.back().connection, connections_before) << "on the pooled connection";
        const auto events = log.events();
        ASSERT_EQ(events.size(), events_before + 1);
        EXPECT_EQ(events.back().name, "place_order_ambiguous");
        // "AMBIGUOUS|" is ten characters long; the rest of the error is the text that is logged.
        EXPECT_EQ(events.back().detail, "ref tr-0123456789abcdef01: " + result.error().substr(10));
    }
    EXPECT_TRUE(fake->orders().empty()) << "no order was ever taken";
}

TEST_F(SingleSend, AnIdempotentCallIsResentByTheRetryTableOnlyNotByLibcurl) {
    warm_pool();
    const std::size_t before = betting_requests().size();
    fake->add_fault(fault(FaultKind::close_after_request, 1, "listCurrentOrders"));
    auto result = send(call("list_orders", rpc_body("listCurrentOrders"), true, 2, ""));
    ASSERT_TRUE(result.ok()) << result.error();
    // The count alone proves little, since a silent resend by libcurl would also make two
    // requests. The single retry event below is what shows that the client's own table made the
    // second one.
    EXPECT_EQ(betting_requests().size(), before + 2);
    const auto events = log.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (Event{"list_orders_ambiguous_retry", "ref : connection lost after the request was sent"}));
}

// There is no warm_pool() here, so the placement is the client's first request and opens its
// connection itself.
TEST_F(SingleSend, AFreshConnectionClosedAfterThePlacementIsNotRetriedEither) {
    fake->add_fault(fault(FaultKind::close_after_request, 1, "placeOrders"));
    auto result = send(call("place_order", place_body(), false, 2));
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().starts_with("AMBIGUOUS|")) << result.error();
    EXPECT_EQ(placements().size(), 1u);
}

}  // namespace
}  // namespace orders::testing
