/*
 * Places, cancels and replaces orders on a fake exchange over JSON-RPC and checks what that does
 * to the book, the matched amounts and the stream messages. The effect of an order is read back
 * from the reply, from the mcm (market) and ocm (order) messages of a Watcher, and from the list
 * calls. A Watcher must be connected before the order goes in to see it as a change; one that
 * connects later finds it in its images. Expected sizes add up over a test, starting from the
 * fixture's book, so moving or adding a placement changes the figures after it.
 */
#include <fstream>
#include <thread>

#include "trading_fixture.h"

namespace fake_exchange::testing {
namespace {

using nlohmann::json;

// Follows one partly matched order through the reply, two open connections, a late connection and
// listMarketBook, which must agree on 6 matched and 4 left. What is left of a back shows in atl,
// since others can lay against it.
TEST_F(TradingTest, AFillMovesTheMarketAndTheRestRestsAsOfferedMoneyOnEveryConnection) {
    Watcher first(*fx), second(*fx);
    ASSERT_TRUE(first && second);

    // 6 offered to back at 3.0: a back of 10 at 3.0 takes them and leaves 4 resting.
    const json placed = place(rpc(), {limit_instruction(11, "BACK", 10, 3.0)});
    ASSERT_EQ(placed["status"], "SUCCESS") << placed.dump();
    const json& report = placed["instructionReports"][0];
    // A limit back takes offers at its price or higher, so it gets the 6 at 3.0 and must not touch
    // the 20 at 2.9. The order stays EXECUTABLE because 10 - 6 = 4 is still open.
    EXPECT_EQ(report["sizeMatched"], 6.0);
    EXPECT_EQ(report["averagePriceMatched"], 3.0);
    EXPECT_EQ(report["orderStatus"], "EXECUTABLE");
    const std::string bet = report["betId"];

    for (Watcher* w : {&first, &second}) {
        const json mcm = w->next("mcm");
        ASSERT_EQ(mcm["mc"].size(), 1u) << mcm.dump();
        const json& mc = mcm["mc"][0];
        EXPECT_EQ(mc["id"], "1.5");
        ASSERT_EQ(mc["rc"].size(), 1u) << "only the traded runner changed: " << mc.dump();
        const json& rc = mc["rc"][0];
        EXPECT_EQ(rc["id"], 11);
        // Levels are sent as [price, size] with the new size, not the difference, and a size of 0
        // removes the level. The JSON library treats 0 and 0.0 as equal, so integers in the
        // expected text match doubles in the message.
        EXPECT_EQ(rc["atb"], json::parse("[[3.0,0]]")) << "the 6 are gone from the level";
        EXPECT_EQ(rc["atl"], json::parse("[[3.0,4]]")) << "the resting 4 is money to lay against";
        EXPECT_EQ(rc["trd"], json::parse("[[3.0,11]]")) << "6 traded at 3.0 beside the 5 before";
        EXPECT_EQ(rc["ltp"], 3.0);
        // 10 had traded at 2.9 and 5 at 3.0; the fill adds 6, which makes 21. The market's total
        // is the same because no other runner adds to it.
        EXPECT_EQ(rc["tv"], 21.0);
        EXPECT_EQ(mc["tv"], 21.0);

        const json ocm = w->next("ocm");
        ASSERT_EQ(ocm["oc"].size(), 1u) << ocm.dump();
        const json& orc = ocm["oc"][0]["orc"][0];
        EXPECT_EQ(orc["fullImage"], true) << "the first change of the runner's orders";
        const json& uo = orc["uo"][0];
        EXPECT_EQ(uo["id"], bet);
        EXPECT_EQ(uo["sm"], 6.0);
        EXPECT_EQ(uo["sr"], 4.0);
        EXPECT_EQ(uo["avp"], 3.0);
        EXPECT_EQ(uo["status"], "E");
        EXPECT_EQ(uo["pd"].get<int64_t>() % 1000, 0) << "dates in whole seconds";
        EXPECT_EQ(uo["md"].get<int64_t>() % 1000, 0);
        EXPECT_EQ(orc["mb"], json::parse("[[3.0,6]]"));
    }

    // Members in the order of the recorded lines.
    nlohmann::ordered_json delta;
    // Keeps the last sent message with traded levels, so the fill's delta replaces earlier hits.
    // This has to run before the third watcher connects, whose image also has trd and would be
    // picked up instead. Plain json sorts its keys, so the order can be checked only on
    // ordered_json.
    for (const auto& sent : fx->sent_stream_messages())
        if (sent.line.find(R"("trd")") != std::string::npos) delta = nlohmann::ordered_json::parse(sent.line);
    ASSERT_TRUE(delta.contains("mc"));
    std::vector<std::string> keys, market_keys;
    for (const auto& [k, v] : delta["mc"][0]["rc"][0].items()) keys.push_back(k);
    for (const auto& [k, v] : delta["mc"][0].items()) market_keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"atb", "atl", "trd", "ltp", "tv", "id"}));
    EXPECT_EQ(market_keys, (std::vector<std::string>{"id", "rc", "tv"}));

    // A connection that comes later sees the same book in its images.
    Watcher third(*fx);
    ASSERT_TRUE(third);
    // An image leaves out the emptied 3.0 back level, whereas the delta had to send it with size
    // 0.
    const json& image = runner_of(third.market_image["mc"][0], 11);
    EXPECT_EQ(levels(image["atb"]), (std::map<double, double>{{2.9, 20}}));
    EXPECT_EQ(levels(image["atl"]), (std::map<double, double>{{3.0, 4}, {3.1, 8}}));
    EXPECT_EQ(levels(image["trd"]), (std::map<double, double>{{2.9, 10}, {3.0, 11}})) << "one level per traded price";
    EXPECT_EQ(third.order_image["oc"][0]["orc"][0]["uo"][0]["sr"], 4.0);

    const json books = rpc_result(rpc(), "listMarketBook",
                                  {{"marketIds", {"1.5"}},
                                   {"priceProjection", {{"priceData", {"EX_ALL_OFFERS", "EX_TRADED"}}}},
                                   {"orderProjection", "ALL"},
                                   {"matchProjection", "NO_ROLLUP"}});
    const json& runner = books[0]["runners"][0];
    ASSERT_EQ(runner["orders"].size(), 1u) << books.dump();
    EXPECT_EQ(runner["orders"][0]["betId"], bet);
    EXPECT_EQ(runner["orders"][0]["sizeMatched"], 6.0);
    EXPECT_EQ(runner["orders"][0]["sizeRemaining"], 4.0);
    ASSERT_EQ(runner["matches"].size(), 1u);
    EXPECT_EQ(runner["matches"][0]["betId"], bet);
    EXPECT_EQ(runner["matches"][0]["price"], 3.0);
    EXPECT_EQ(runner["matches"][0]["size"], 6.0);
    EXPECT_EQ(runner["ex"]["availableToLay"][0], json({{"price", 3.0}, {"size", 4.0}}));
    EXPECT_EQ(runner["ex"]["tradedVolume"], json::parse(R"([{"price":2.9,"size":10.0},{"price":3.0,"size":11.0}])"));
    EXPECT_EQ(runner["lastPriceTraded"], 3.0);
    EXPECT_TRUE(books[0]["lastMatchTime"].is_string());
}

// Takes resting money away by cancel, by replace, by a cancel without instructions and by going in
// play. The order then shows where its size went: sc for cancelled, sl for lapsed. Each step reads
// one mcm and one ocm, even unchecked ones, so that the next read belongs to the next step.
TEST_F(TradingTest, CancelReplaceAndLapseTakeTheOfferedMoneyAway) {
    Watcher w(*fx);
    ASSERT_TRUE(w);

    const std::string back = place(rpc(), {limit_instruction(11, "BACK", 4, 3.5)})["instructionReports"][0]["betId"];
    EXPECT_EQ(runner_of(w.next("mcm")["mc"][0], 11)["atl"], json::parse("[[3.5,4]]"));
    const json resting = w.next("ocm")["oc"][0]["orc"][0]["uo"][0];
    EXPECT_FALSE(resting.contains("avp")) << "no average price while nothing is matched";
    EXPECT_FALSE(resting.contains("md"));

    // The brace levels matter: {{"betId", back}} is an object, and the pair of braces around it
    // makes the one-element array of instructions that the call takes.
    rpc_result(rpc(), "cancelOrders", {{"marketId", "1.5"}, {"instructions", {{{"betId", back}}}}});
    EXPECT_EQ(runner_of(w.next("mcm")["mc"][0], 11)["atl"], json::parse("[[3.5,0]]"));
    const json cancelled = w.next("ocm")["oc"][0]["orc"][0];
    EXPECT_FALSE(cancelled.contains("fullImage")) << "the runner is known by now";
    EXPECT_FALSE(cancelled.contains("mb")) << "no matched level changed";
    EXPECT_EQ(cancelled["uo"][0]["sc"], 4.0);
    EXPECT_EQ(cancelled["uo"][0]["status"], "EC");

    // The lowest price to lay at is 3.1, so a lay at 2.5 cannot match and rests, this time on the
    // atb side.
    const std::string lay = place(rpc(), {limit_instruction(11, "LAY", 5, 2.5)})["instructionReports"][0]["betId"];
    EXPECT_EQ(runner_of(w.next("mcm")["mc"][0], 11)["atb"], json::parse("[[2.5,5]]"));
    w.next("ocm");
    rpc_result(rpc(), "replaceOrders", {{"marketId", "1.5"}, {"instructions", {{{"betId", lay}, {"newPrice", 2.6}}}}});
    // A replace is a cancel plus a new order, reported in one message: 2.5 drops to 0 and the same
    // 5 appear at 2.6.
    EXPECT_EQ(runner_of(w.next("mcm")["mc"][0], 11)["atb"], json::parse("[[2.5,0],[2.6,5]]"));
    const json replaced = w.next("ocm");
    ASSERT_EQ(replaced["oc"][0]["orc"].size(), 1u);
    EXPECT_EQ(replaced["oc"][0]["orc"][0]["uo"].size(), 2u) << "the cancelled order and its replacement";

    // Without instructions everything is cancelled; the answer lists nothing, the stream shows it.
    const json all = rpc_result(rpc(), "cancelOrders", json::object());
    EXPECT_EQ(all["status"], "SUCCESS");
    EXPECT_EQ(all["instructionReports"], json::array());
    EXPECT_EQ(runner_of(w.next("mcm")["mc"][0], 11)["atb"], json::parse("[[2.6,0]]"));
    EXPECT_EQ(w.next("ocm")["oc"][0]["orc"][0]["uo"][0]["sc"], 5.0);

    place(rpc(), {limit_instruction(12, "LAY", 3, 1.4)});
    w.next("mcm");
    w.next("ocm");
    // Turning the market in play lapses the resting lay of 3. One mcm carries both the new
    // definition and the emptied level, so a single read serves both checks.
    ASSERT_TRUE(fx->set_market_status("1.5", "OPEN", true).ok());
    const json lapsing = w.next("mcm")["mc"][0];
    EXPECT_EQ(lapsing["marketDefinition"]["inPlay"], true);
    EXPECT_EQ(runner_of(lapsing, 12)["atb"], json::parse("[[1.4,0]]"));
    EXPECT_EQ(w.next("ocm")["oc"][0]["orc"][0]["uo"][0]["sl"], 3.0);
}

TEST_F(TradingTest, TheOrderStreamGroupsByMarketAndSendsChangedMatchedLevels) {
    Watcher w(*fx);
    ASSERT_TRUE(w);

    place(rpc(), {limit_instruction(11, "BACK", 2, 3.0), limit_instruction(12, "BACK", 5, 1.5)});
    const json both = w.next("ocm");
    ASSERT_EQ(both["oc"].size(), 1u) << "one entry per market: " << both.dump();
    ASSERT_EQ(both["oc"][0]["orc"].size(), 2u);
    for (const auto& orc : both["oc"][0]["orc"]) EXPECT_EQ(orc["fullImage"], true);
    const json mc = w.next("mcm")["mc"][0];
    EXPECT_EQ(mc["rc"].size(), 2u) << "both runners in one market change";

    // The first back took 2 of the 6 at 3.0, so this one takes the 4 left there and 6 of the 20 at
    // 2.9. The matched levels become 2 + 4 = 6 at 3.0 and 6 at 2.9; both moved, so both are sent.
    place(rpc(), {limit_instruction(11, "BACK", 10, 2.9)});
    EXPECT_EQ(levels(w.next("ocm")["oc"][0]["orc"][0]["mb"]), (std::map<double, double>{{2.9, 6}, {3.0, 6}}));
    place(rpc(), {limit_instruction(11, "BACK", 1, 2.9)});
    const json orc = w.next("ocm")["oc"][0]["orc"][0];
    EXPECT_EQ(orc["mb"], json::parse("[[2.9,7]]")) << "only the level that changed";
    EXPECT_EQ(orc["uo"].size(), 1u) << "only the order that changed";

    // Resting orders are matched by the account's own orders too, earliest first.
    const std::string resting = place(rpc(), {limit_instruction(11, "BACK", 4, 3.05)})["instructionReports"][0]["betId"];
    // The back at 3.05 rests because the best offer left is 2.9. It is cheaper to lay than the
    // others' 3.1, so this lay meets it first, takes 3 and leaves 1.
    const json own = place(rpc(), {limit_instruction(11, "LAY", 3, 3.05)});
    EXPECT_EQ(own["instructionReports"][0]["sizeMatched"], 3.0);
    for (const auto& o : fx->orders()) {
        if (o.bet_id != resting) continue;
        EXPECT_EQ(o.size_matched(), 3.0);
    }
}

// A fill-or-kill order does not rest: what is not matched at once lapses. Without minFillSize the
// whole size must match; with it, reaching the minimum is enough. With 6 on offer, a size of 10
// and a minimum of 5 matches 6 and lapses 4, while a minimum of 7 matches nothing and lapses 10.
TEST(Trading, FillOrKillMatchesAllOrAtLeastItsMinimumOrNothing) {
    const struct {
        const char* name;
        double size;
        std::optional<double> min_fill;
        const char* status;
        double matched, lapsed;
    } cases[] = {
        {"all of it can match", 6, std::nullopt, "EXECUTION_COMPLETE", 6, 0},
        {"not all of it", 10, std::nullopt, "EXPIRED", 0, 10},
        {"its minimum can", 10, 5, "EXECUTION_COMPLETE", 6, 4},
        {"not even its minimum", 10, 7, "EXPIRED", 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh session, since a fill uses up the 6 that the next case counts
        // on.
        TradingSession t;
        ASSERT_TRUE(t.ready());
        json extra = {{"timeInForce", "FILL_OR_KILL"}};
        if (c.min_fill) extra["minFillSize"] = *c.min_fill;
        // Only the 6 at 3.0 are at or above 3.0.
        const json report = place(*t.rpc, {limit_instruction(11, "BACK", c.size, 3.0, extra)})["instructionReports"][0];
        EXPECT_EQ(report["orderStatus"], c.status) << report.dump();
        EXPECT_EQ(report["sizeMatched"], c.matched);
        const auto orders = t.fx->orders();
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0].size_lapsed, c.lapsed);
        EXPECT_FALSE(orders[0].executable());
    }
}

// A replace instruction names a bet and a new price but no handicap, so the new order has to take
// the handicap over from the order it replaces.
TEST_F(TradingTest, ReplacingAHandicapOrderKeepsItsHandicap) {
    Watcher w(*fx, {"1.6"});
    ASSERT_TRUE(w);
    json instruction = limit_instruction(21, "LAY", 2, 1.5);
    instruction["handicap"] = -1.5;
    const std::string bet = place(rpc(), {instruction}, "1.6")["instructionReports"][0]["betId"];
    EXPECT_EQ(w.next("ocm")["oc"][0]["orc"][0]["hc"], -1.5);
    EXPECT_EQ(runner_of(w.next("mcm")["mc"][0], 21)["hc"], -1.5);
    const json replaced =
        rpc_result(rpc(), "replaceOrders", {{"marketId", "1.6"}, {"instructions", {{{"betId", bet}, {"newPrice", 1.6}}}}});
    // The replacement has an id of its own, nested in placeInstructionReport; the old id names the
    // cancelled order, whose handicap would prove nothing.
    const std::string fresh = replaced["instructionReports"][0]["placeInstructionReport"]["betId"];
    const json listed = rpc_result(rpc(), "listCurrentOrders", {{"betIds", {fresh}}});
    ASSERT_EQ(listed["currentOrders"].size(), 1u) << replaced.dump();
    EXPECT_EQ(listed["currentOrders"][0]["handicap"], -1.5);
    EXPECT_EQ(listed["currentOrders"][0]["priceSize"]["price"], 1.6);
}

TEST(Trading, TheBetDelayHoldsAPlacementBeforeItMatches) {
    Scenario s = trading_scenario();
    s.markets[0].bet_delay = 1;
    s.markets[0].in_play = true;
    s.markets[1].bet_delay = 30;
    s.markets[1].bet_delay_models = {"PASSIVE"};
    TradingSession t(s);
    ASSERT_TRUE(t.ready());
    auto& fx = t.fx;
    auto& rpc = t.rpc;
    const std::string body = rpc_body("SportsAPING/v1.0/placeOrders",
                                      {{"marketId", "1.5"}, {"instructions", {limit_instruction(11, "BACK", 2, 3.0)}}});
    const auto sent = std::chrono::steady_clock::now();
    // Written by hand because place() returns the reply, which would leave no moment to look at
    // the exchange during the delay. Content-Length must be the byte size of the body, or the
    // server would cut it short or wait for more.
    ASSERT_TRUE(rpc->write("POST /exchange/betting/json-rpc/v1 HTTP/1.1\r\nHost: api.test\r\n"
                           "X-Application: fake-app-key\r\nX-Authentication: fake-session-token\r\n"
                           "Content-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body)
                    .ok());
    // Polls for about 100 x 5 ms = 500 ms, half of the 1 s delay, so the orders are looked at
    // while the placement is still held.
    for (int i = 0; i < 100 && fx->requests().empty(); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(fx->requests().size(), 1u);
    EXPECT_TRUE(fx->orders().empty()) << "held: nothing is placed while the delay runs";
    auto reply = rpc->read_response(5s);
    ASSERT_TRUE(reply.ok()) << reply.error();
    EXPECT_GE(std::chrono::steady_clock::now() - sent, 1s);
    EXPECT_EQ(json::parse(reply->body)["result"]["instructionReports"][0]["sizeMatched"], 2.0);

    // A passive market holds only what would match: an order that rests is placed at once.
    json resting = limit_instruction(21, "LAY", 2, 1.5);
    // This market's delay is 30, so a prompt EXECUTABLE reply shows that the lay went in without
    // being held.
    resting["handicap"] = -1.5;
    EXPECT_EQ(place(*rpc, {resting}, "1.6")["instructionReports"][0]["orderStatus"], "EXECUTABLE");
}

// Asks for one book under different projections. Backs of 2 and 1 at 3.0 are filled and a lay of 1
// at 2.0 rests, which leaves 6 - 3 = 3 at 3.0, a traded 5 + 3 = 8 there, and a total of 10 + 8 =
// 18.
TEST_F(TradingTest, ListMarketBookHonoursItsProjections) {
    place(rpc(), {limit_instruction(11, "BACK", 2, 3.0), limit_instruction(11, "LAY", 1, 2.0)});
    // Placed apart from the first back to get two matches at one price: the roll-ups merge them
    // into 3, the raw list shows the second as 1.
    place(rpc(), {limit_instruction(11, "BACK", 1, 3.0)});
    const struct {
        const char* name;
        json params;
        // Path of the checked member, counted from the first runner in the reply.
        json::json_pointer probe;
        // Null here means that the member must be absent.
        json expected;
    } cases[] = {
        {"no price data", json::object(), json::json_pointer("/ex"),
         json::parse(R"({"availableToBack":[],"availableToLay":[],"tradedVolume":[]})")},
        {"best offers to a depth", {{"priceProjection", {{"priceData", {"EX_BEST_OFFERS"}}, {"exBestOffersOverrides", {{"bestPricesDepth", 1}}}}}},
         json::json_pointer("/ex/availableToBack"), json::parse(R"([{"price":3.0,"size":3.0}])")},
        {"all offers, the account's resting lay among them", {{"priceProjection", {{"priceData", {"EX_ALL_OFFERS", "EX_BEST_OFFERS"}}}}},
         json::json_pointer("/ex/availableToBack"),
         json::parse(R"([{"price":3.0,"size":3.0},{"price":2.9,"size":20.0},{"price":2.0,"size":1.0}])")},
        {"traded", {{"priceProjection", {{"priceData", {"EX_TRADED"}}}}}, json::json_pointer("/ex/tradedVolume"),
         json::parse(R"([{"price":2.9,"size":10.0},{"price":3.0,"size":8.0}])")},
        {"no orders without an order projection", json::object(), json::json_pointer("/orders"), nullptr},
        {"executable orders", {{"orderProjection", "EXECUTABLE"}}, json::json_pointer("/orders/0/side"), "LAY"},
        {"no matches without a match projection", {{"orderProjection", "ALL"}}, json::json_pointer("/matches"), nullptr},
        {"matches rolled up by price", {{"orderProjection", "ALL"}, {"matchProjection", "ROLLED_UP_BY_PRICE"}},
         json::json_pointer("/matches"), json::parse(R"([{"side":"BACK","price":3.0,"size":3.0}])")},
        {"matches rolled up by average", {{"orderProjection", "ALL"}, {"matchProjection", "ROLLED_UP_BY_AVG_PRICE"}},
         json::json_pointer("/matches/0/size"), 3.0},
        {"raw matches", {{"orderProjection", "ALL"}, {"matchProjection", "NO_ROLLUP"}},
         json::json_pointer("/matches/1/size"), 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json params = c.params;
        params["marketIds"] = {"1.5"};
        const json runner = rpc_result(rpc(), "listMarketBook", params)[0]["runners"][0];
        // A missing path becomes a null json, which equals the nullptr expectations. The
        // contains() check must come first, as a const json cannot be indexed by a path it lacks.
        EXPECT_EQ(runner.contains(c.probe) ? runner[c.probe] : json(), c.expected) << runner.dump();
    }
    const json market = rpc_result(rpc(), "listMarketBook", {{"marketIds", {"1.5"}}})[0];
    for (const char* member : {"marketId", "isMarketDataDelayed", "betDelayModels", "status", "betDelay", "bspReconciled",
                               "complete", "inplay", "numberOfWinners", "numberOfRunners", "numberOfActiveRunners",
                               "lastMatchTime", "totalMatched", "totalAvailable", "crossMatching", "runnersVoidable",
                               "version", "runners"})
        EXPECT_TRUE(market.contains(member)) << member;
    EXPECT_EQ(market["totalMatched"], 18.0);
}

TEST_F(TradingTest, EachSubscriptionGetsTheFieldsAndMarketsItAskedFor) {
    Watcher best(*fx, {"1.5"}, {"EX_BEST_OFFERS"});
    Watcher elsewhere(*fx, {"1.6"});
    ASSERT_TRUE(best && elsewhere);
    place(rpc(), {limit_instruction(11, "BACK", 10, 3.0)});
    const json rc = runner_of(best.next("mcm")["mc"][0], 11);
    // Entries are [position, price, size], and unused positions are sent as zeros. With the 6 at
    // 3.0 gone, 2.9 moves up to position 0 and position 1 is cleared; on the lay side the resting
    // 4 at 3.0 pushes 3.1 down to position 1.
    EXPECT_EQ(rc["batb"], json::parse("[[0,2.9,20],[1,0,0],[2,0,0]]")) << rc.dump();
    EXPECT_EQ(rc["batl"], json::parse("[[0,3.0,4],[1,3.1,8],[2,0,0]]"));
    EXPECT_FALSE(rc.contains("atb") || rc.contains("trd") || rc.contains("ltp")) << rc.dump();
    EXPECT_TRUE(elsewhere.next("ocm").contains("oc")) << "its orders are the account's, whatever the market";
    // The order message read just before shows that the placement went through, so a 700 ms wait
    // ending in readError means that no market message was sent for it.
    EXPECT_TRUE(elsewhere.next("mcm", 700ms).contains("readError")) << "nothing of a market it did not ask for";
}

}  // namespace
}  // namespace fake_exchange::testing

namespace fake_exchange::testing {
namespace {

using nlohmann::json;

TEST(Trading, ReplayedLinesMoveTheBookAndCarryTheAccountsMoneyOnTop) {
    Scenario s = test_scenario();
    s.stream.replay = Replay{std::string(FAKE_EXCHANGE_TEST_DATA) + "/1.197931750.jsonl", 0ms, 10};
    auto fx = start_exchange(s);
    ASSERT_TRUE(fx);
    Watcher first(*fx, {"1.197931750"});
    ASSERT_TRUE(first);
    // The ten lines must be read first: the book then stands where the figures below expect it,
    // and the next mcm is the one the placement causes.
    for (int line = 0; line < 10; ++line) ASSERT_TRUE(first.next("mcm").contains("mc")) << line;
    auto rpc = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(rpc);

    // After ten recorded lines others offer 3.36 to back at 9.2, and 102.59 has traded there.
    const json before = rpc_result(*rpc, "listMarketBook",
                                   {{"marketIds", {"1.197931750"}},
                                    {"priceProjection", {{"priceData", {"EX_ALL_OFFERS", "EX_TRADED"}}}}})[0];
    json runner;
    for (const auto& r : before["runners"])
        if (r["selectionId"] == 42930960) runner = r;
    ASSERT_TRUE(runner.is_object()) << before.dump();
    EXPECT_EQ(runner["ex"]["availableToBack"][0], json({{"price", 9.2}, {"size", 3.36}}));
    EXPECT_EQ(runner["ex"]["tradedVolume"].size(), 12u);
    EXPECT_EQ(runner["totalMatched"], 309.0);

    const json placed = place(*rpc, {limit_instruction(42930960, "BACK", 5, 9.2)}, "1.197931750");
    // The back of 5 takes the 3.36 on offer and leaves 5 - 3.36 = 1.64. Traded at 9.2 goes from
    // 102.59 to 105.95, and the runner's total from 309 to 312.36. Doubles are compared exactly,
    // so the sums must arrive without binary rounding residue.
    EXPECT_EQ(placed["instructionReports"][0]["sizeMatched"], 3.36) << placed.dump();
    const json rc = runner_of(first.next("mcm")["mc"][0], 42930960);
    EXPECT_EQ(rc["atb"], json::parse("[[9.2,0]]"));
    EXPECT_EQ(rc["atl"], json::parse("[[9.2,1.64]]"));
    EXPECT_EQ(rc["trd"], json::parse("[[9.2,105.95]]"));
    EXPECT_EQ(rc["tv"], 312.36);

    // A later connection is replayed the recording from its start: each line as recorded, then
    // the account's money and fills on the levels it names.
    Watcher second(*fx, {"1.197931750"});
    ASSERT_TRUE(second);
    std::ifstream file(std::string(FAKE_EXCHANGE_TEST_DATA) + "/1.197931750.jsonl");
    std::string recorded;
    std::getline(file, recorded);
    EXPECT_EQ(second.next("mcm"), json::parse(recorded)) << "the first line as recorded";
    // Own and recorded money are summed per level: 5.49 + 1.64 = 7.13 to lay against, and 97 +
    // 3.36 = 100.36 traded. That is less than the 105.95 seen above because this connection is
    // back at the first recorded line.
    const json overlay = runner_of(second.next("mcm")["mc"][0], 42930960);
    EXPECT_EQ(levels(overlay["atl"]), (std::map<double, double>{{9.2, 7.13}})) << overlay.dump();
    EXPECT_EQ(levels(overlay["trd"]), (std::map<double, double>{{9.2, 100.36}}));
    EXPECT_EQ(overlay["tv"], 298.68);
}

// Sends ids, sizes and prices as strings and expects numbers back. A price of 5 is above the best
// offer of 3.0, so the order rests whole and still has 2 to reduce.
TEST_F(TradingTest, NumbersSentAsTextAreReadAsNumbers) {
    const json instruction = {{"selectionId", "11"}, {"handicap", "0"}, {"side", "BACK"}, {"orderType", "LIMIT"},
                              {"customerOrderRef", "text-numbers"},
                              {"limitOrder", {{"size", "2.00"}, {"price", "5"}, {"persistenceType", "LAPSE"}}}};
    const json placed = place(rpc(), {instruction});
    ASSERT_EQ(placed["status"], "SUCCESS") << placed.dump();
    const json listed = rpc_result(rpc(), "listCurrentOrders", {{"customerOrderRefs", {"text-numbers"}}});
    ASSERT_EQ(listed["currentOrders"].size(), 1u) << listed.dump();
    EXPECT_EQ(listed["currentOrders"][0]["selectionId"], 11);
    EXPECT_EQ(listed["currentOrders"][0]["priceSize"]["price"], 5.0);
    EXPECT_EQ(listed["currentOrders"][0]["priceSize"]["size"], 2.0);
    const json reduced = rpc_result(
        rpc(), "cancelOrders",
        {{"marketId", "1.5"}, {"instructions", {{{"betId", placed["instructionReports"][0]["betId"]}, {"sizeReduction", "0.50"}}}}});
    EXPECT_EQ(reduced["instructionReports"][0]["sizeCancelled"], 0.5) << reduced.dump();
}

}  // namespace
}  // namespace fake_exchange::testing
