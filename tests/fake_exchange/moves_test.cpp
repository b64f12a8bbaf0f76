/*
 * Moves a fake market and checks what a client then sees on its market and order streams and over
 * JSON-RPC. The tests on the shared fixture place orders by RPC and call move_market; two of them
 * read the outcome through a Watcher, the third asks for the cleared orders. Each step builds on
 * the state left by the step before it, so placements, moves and reads must keep their order. The
 * last test starts its own exchange and lets the scenario's timed moves run without any call.
 */
#include "trading_fixture.h"

namespace fake_exchange::testing {
namespace {

using nlohmann::json;

// The market id is filled in before the change runs, so a caller sets only what its move is about
// and can still replace the id, as the refused move on 1.404 does.
MarketMove move_of(std::function<void(MarketMove&)> change) {
    MarketMove m;
    m.market_id = "1.5";
    change(m);
    return m;
}

TEST_F(TradingTest, APriceWalkFillsARestingOrderThenTheMarketSuspendsTurnsInPlayAndSettles) {
    Watcher w(*fx);
    ASSERT_TRUE(w);
    // The others' best price to back is 3.0 at this point, so a back asking for 3.05 is not
    // matched and rests.
    place(rpc(), {limit_instruction(11, "BACK", 4, 3.05)});
    // The placement causes a message on both streams. They are read here so that the next reads
    // return what the move causes.
    w.next("mcm");
    w.next("ocm");

    // One tick up: others now offer 6 to back at 3.05, which takes the resting back of 4.
    ASSERT_TRUE(fx->move_market(move_of([](MarketMove& m) { m.runners = {RunnerMove{11, 0, {}, {}, {}, 1}}; })).ok());
    const json rc = runner_of(w.next("mcm")["mc"][0], 11);
    // The walk shifts each level by one tick and keeps its size: 20 goes from 2.9 to 2.92 and 6
    // from 3.0 to 3.05, where a size of 0 clears the price left behind. The tick is 0.02 below 3.0
    // and 0.05 from there on. Of the 6 now at 3.05 the resting back takes 4, so 2 are left.
    EXPECT_EQ(levels(rc["atb"]), (std::map<double, double>{{2.9, 0}, {2.92, 20}, {3.0, 0}, {3.05, 2}})) << rc.dump();
    // The 0 at 3.05 clears the filled back, which had stood there as money to lay, while the
    // others' 8 moved from 3.1 to 3.15.
    EXPECT_EQ(levels(rc["atl"]), (std::map<double, double>{{3.05, 0}, {3.1, 0}, {3.15, 8}}));
    EXPECT_EQ(rc["trd"], json::parse("[[3.05,4]]"));
    EXPECT_EQ(rc["ltp"], 3.05);
    const json filled = w.next("ocm")["oc"][0]["orc"][0]["uo"][0];
    EXPECT_EQ(filled["sm"], 4.0);
    EXPECT_EQ(filled["status"], "EC");

    // Others trade by themselves too.
    ASSERT_TRUE(fx->move_market(move_of([](MarketMove& m) { m.runners = {RunnerMove{12, 0, {}, {}, {{1.55, 7}}, 0}}; })).ok());
    const json traded = w.next("mcm")["mc"][0];
    EXPECT_EQ(runner_of(traded, 12)["trd"], json::parse("[[1.55,7]]"));
    EXPECT_EQ(traded["tv"], 26.0);

    ASSERT_TRUE(fx->move_market(move_of([](MarketMove& m) { m.status = "SUSPENDED"; })).ok());
    const json suspended = w.next("mcm")["mc"][0]["marketDefinition"];
    EXPECT_EQ(suspended["status"], "SUSPENDED");
    EXPECT_EQ(place(rpc(), {limit_instruction(11, "BACK", 2, 3.0)})["errorCode"], "MARKET_SUSPENDED");

    ASSERT_TRUE(fx->move_market(move_of([](MarketMove& m) {
                      m.status = "OPEN";
                      m.in_play = true;
                      m.bet_delay = 1;
                  })).ok());
    const json in_play = w.next("mcm")["mc"][0]["marketDefinition"];
    EXPECT_EQ(in_play["inPlay"], true);
    EXPECT_EQ(in_play["betDelay"], 1);
    // Suspending and reopening both change the definition, and a later definition must carry a
    // higher version, not just a different one.
    EXPECT_GT(in_play["version"], suspended["version"]);

    // Nobody takes a lay at 1.3, so its size of 2 is still open when the market settles and must
    // turn up as lapsed.
    place(rpc(), {limit_instruction(12, "LAY", 2, 1.3, {{"persistenceType", "PERSIST"}})});
    w.next("mcm");
    w.next("ocm");
    // Naming a winner is enough to settle: the move gives no status, yet the market closes, and
    // runner 12, which is not named, becomes a loser.
    ASSERT_TRUE(fx->move_market(move_of([](MarketMove& m) { m.winners = {11}; })).ok());
    const json settled = w.next("mcm")["mc"][0]["marketDefinition"];
    EXPECT_EQ(settled["status"], "CLOSED");
    EXPECT_EQ(settled["runners"][0]["status"], "WINNER");
    EXPECT_EQ(settled["runners"][1]["status"], "LOSER");
    EXPECT_TRUE(settled["settledTime"].is_string());
    EXPECT_EQ(w.next("ocm")["oc"][0]["orc"][0]["uo"][0]["sl"], 2.0) << "what was unmatched lapses at the close";
    // The close reaches the order stream as two messages, first the order with its lapsed 2 and
    // then a bare closed marker for the market, so these two reads cannot be swapped.
    EXPECT_EQ(w.next("ocm")["oc"], json::parse(R"([{"closed":true,"id":"1.5"}])"));

    // A move that cannot be applied comes back as a failed result, which the caller has to check.
    EXPECT_FALSE(fx->move_market(move_of([](MarketMove& m) { m.market_id = "1.404"; })).ok());
    EXPECT_FALSE(fx->move_market(move_of([](MarketMove& m) { m.winners = {99}; })).ok());
}

TEST_F(TradingTest, MoneyOfferedAtARestingOrdersPriceFillsPartOfItAndTheRestStaysOffered) {
    Watcher w(*fx);
    ASSERT_TRUE(w);
    const std::string bet = place(rpc(), {limit_instruction(11, "BACK", 10, 3.2)})["instructionReports"][0]["betId"];
    w.next("mcm");
    w.next("ocm");

    // Someone lays 4 at 3.2: as much of the back is matched, the rest of it stays money to lay against.
    ASSERT_TRUE(fx->move_market(move_of([](MarketMove& m) { m.runners = {RunnerMove{11, 0, {{3.2, 4}}, {}, {}, 0}}; })).ok());
    const json rc = runner_of(w.next("mcm")["mc"][0], 11);
    // The delta may leave out atb altogether or report 3.2 with size 0, depending on whether the 4
    // are ever shown before they are matched. The empty array stands in for the first case, and
    // both are accepted.
    const auto offered_to_back = levels(rc.value("atb", json::array()));
    EXPECT_TRUE(!offered_to_back.count(3.2) || offered_to_back.at(3.2) == 0) << "the 4 are taken: " << rc.dump();
    EXPECT_EQ(levels(rc["atl"]), (std::map<double, double>{{3.2, 6}}));
    EXPECT_EQ(rc["trd"], json::parse("[[3.2,4]]"));
    const json order = w.next("ocm")["oc"][0]["orc"][0]["uo"][0];
    EXPECT_EQ(order["id"], bet);
    // Matched and remaining add up to the 10 placed, and the status stays E rather than EC for as
    // long as something remains.
    EXPECT_EQ(order["sm"], 4.0);
    EXPECT_EQ(order["sr"], 6.0);
    EXPECT_EQ(order["status"], "E");
}

TEST_F(TradingTest, ASettledMarketListsTheAccountsMatchedOrdersAsClearedWithTheirProfitOrLoss) {
    const json settled = {{"betStatus", "SETTLED"}, {"marketIds", {"1.5"}}};
    // The first four orders match in full at the price they ask. The back at 10.0 finds no taker,
    // so it is the one that lapses. The expected rows below follow this order of placing.
    place(rpc(), {limit_instruction(11, "BACK", 2, 3.0), limit_instruction(11, "LAY", 3, 3.1),
                  limit_instruction(12, "BACK", 4, 1.5), limit_instruction(12, "LAY", 5, 1.6),
                  limit_instruction(11, "BACK", 3, 10.0)});
    EXPECT_EQ(rpc_result(rpc(), "listClearedOrders", settled)["clearedOrders"], json::array()) << "nothing before the settlement";

    ASSERT_TRUE(fx->move_market(move_of([](MarketMove& m) { m.winners = {11}; })).ok());
    struct Expected {
        int64_t selection;
        std::string side;
        double price, size, profit;
        std::string outcome;
    };
    const std::vector<Expected> expected = {
        {11, "BACK", 3.0, 2, 4.0, "WON"},    // a back on the winner wins stake times (price - 1)
        {11, "LAY", 3.1, 3, -6.3, "LOST"},   // a lay on the winner loses its liability
        {12, "BACK", 1.5, 4, -4.0, "LOST"},  // a back on a loser loses its stake
        {12, "LAY", 1.6, 5, 5.0, "WON"},     // a lay on a loser wins the backer's stake
    };
    const json cleared = rpc_result(rpc(), "listClearedOrders", settled)["clearedOrders"];
    // The loop indexes the reply by the rows of the expected list, so a different count has to end
    // the test here.
    ASSERT_EQ(cleared.size(), expected.size()) << "the unmatched back lapsed and is not settled: " << cleared.dump();
    for (size_t i = 0; i < expected.size(); ++i) {
        const json& order = cleared[i];
        EXPECT_EQ(order["selectionId"], expected[i].selection) << i;
        EXPECT_EQ(order["side"], expected[i].side) << i;
        EXPECT_DOUBLE_EQ(order["priceMatched"].get<double>(), expected[i].price) << i;
        EXPECT_DOUBLE_EQ(order["sizeSettled"].get<double>(), expected[i].size) << i;
        // The lay's loss is 3 times (3.1 - 1), which binary floating point gives only very nearly
        // as 6.3, so the comparison has to allow for rounding.
        EXPECT_DOUBLE_EQ(order["profit"].get<double>(), expected[i].profit) << i;
        EXPECT_EQ(order["betOutcome"], expected[i].outcome) << i;
        EXPECT_EQ(order["marketId"], "1.5") << i;
        EXPECT_TRUE(order["settledDate"].is_string()) << i;
    }

    // A market without settled orders and a different bet status both give an empty array, not an
    // error or a missing key.
    EXPECT_EQ(rpc_result(rpc(), "listClearedOrders", {{"betStatus", "SETTLED"}, {"marketIds", {"1.6"}}})["clearedOrders"], json::array());
    EXPECT_EQ(rpc_result(rpc(), "listClearedOrders", {{"betStatus", "LAPSED"}})["clearedOrders"], json::array());
}

TEST(MarketMoves, AScenarioMovesItsMarketByItselfFromTheFirstSubscription) {
    Scenario s = trading_scenario();
    MarketMove walk;
    walk.market_id = "1.5";
    walk.runners = {RunnerMove{11, 0, {}, {}, {}, 1}};
    walk.repeat = 3;
    walk.every = 20ms;
    MarketMove suspend;
    suspend.market_id = "1.5";
    suspend.after = 100ms;
    suspend.status = "SUSPENDED";
    // The suspension is listed first although it is due last, so the test passes only if moves run
    // by their due time and not by their place in the list.
    s.moves = {suspend, walk};
    auto fx = start_exchange(s);
    ASSERT_TRUE(fx);
    Watcher w(*fx);
    ASSERT_TRUE(w);
    std::vector<double> best_backs;
    json definition;
    // Three walks and one suspension make four messages. Only some carry a market definition, so
    // the last one seen is kept.
    for (int i = 0; i < 4; ++i) {
        const json mc = w.next("mcm")["mc"][0];
        if (mc.contains("marketDefinition")) definition = mc["marketDefinition"];
        // The message also holds other levels, with vacated prices at size 0. The 6 picks out the
        // best back, which keeps that size as it moves from 3.0 to 3.05, 3.1 and 3.15.
        for (const auto& [price, size] : levels(runner_of(mc, 11).value("atb", json::array())))
            if (size == 6) best_backs.push_back(price);
    }
    EXPECT_EQ(best_backs, (std::vector<double>{3.05, 3.1, 3.15})) << "three walks, one tick each, in time order";
    EXPECT_EQ(definition["status"], "SUSPENDED");
}

}  // namespace
}  // namespace fake_exchange::testing
