/*
 * Exercises the JSON-RPC side of the exchange over HTTPS: routing, filters, batches, errors, the
 * request log and the life of orders. Tests send bodies through call on a kept-alive client and
 * look into the parsed answer. Orders placed this way live in the exchange, so later calls in the
 * same test, the order list and a connected stream client all see their effects. The order of the
 * calls within a test therefore matters.
 */
#include "exchange_fixture.h"

namespace fake_exchange::testing {
namespace {

using nlohmann::json;

// Expects HTTP 200 for RPC errors too, because those travel in the body. A failed transfer comes
// back as an object with transportError, so the caller's own checks fail with that text at hand.
json call(TlsTestClient& client, const std::string& path, const std::string& body,
          const HeaderList& headers = rpc_headers()) {
    auto reply = client.request("POST", path, headers, body);
    if (!reply) return {{"transportError", reply.error()}};
    EXPECT_EQ(reply->status, 200);
    return json::parse(reply->body, nullptr, false);
}

// The two services answer on separate paths, and their errors name different exception types.
const char* betting = "/exchange/betting/json-rpc/v1";
const char* account = "/exchange/account/json-rpc/v1";

TEST(JsonRpc, RoutesEveryMethodToItsAnswer) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto client = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(client);
    const json ids = {{"marketIds", {"1.200806927"}}};
    const struct {
        const char* path;
        const char* method;
        json params;
        // Points at one value inside the result: /0/eventType/name is the name in the first entry.
        // One value is enough to show that the method reached its own handler.
        json::json_pointer probe;
        json expected;
    } cases[] = {
        {betting, "SportsAPING/v1.0/listEventTypes", {{"filter", json::object()}}, json::json_pointer("/0/eventType/name"), "Soccer"},
        {betting, "SportsAPING/v1.0/listCompetitions", {{"filter", json::object()}}, json::json_pointer("/0/marketCount"), 2},
        {betting, "SportsAPING/v1.0/listEvents", {{"filter", json::object()}}, json::json_pointer("/0/event/name"), "Home v Away"},
        {betting, "SportsAPING/v1.0/listMarketCatalogue",
         {{"filter", ids}, {"maxResults", 10}, {"marketProjection", {"RUNNER_DESCRIPTION", "EVENT"}}},
         json::json_pointer("/0/runners/1/runnerName"), "Away"},
        {betting, "SportsAPING/v1.0/listMarketBook",
         {{"marketIds", {"1.200806927"}}, {"priceProjection", {{"priceData", {"EX_BEST_OFFERS"}}}}},
         json::json_pointer("/0/runners/0/ex/availableToBack/0/price"), 2.0},
        {betting, "SportsAPING/v1.0/listCurrentOrders", json::object(), json::json_pointer("/moreAvailable"), false},
        {betting, "SportsAPING/v1.0/listClearedOrders", {{"betStatus", "SETTLED"}}, json::json_pointer("/clearedOrders"), json::array()},
        {account, "AccountAPING/v1.0/getAccountFunds", {{"wallet", "UK"}}, json::json_pointer("/availableToBetBalance"), 1000.0},
        {account, "AccountAPING/v1.0/getAccountDetails", json::object(), json::json_pointer("/currencyCode"), "GBP"},
        {account, "AccountAPING/v1.0/getAccountStatement", {{"fromRecord", 0}}, json::json_pointer("/moreAvailable"), false},
        {account, "AccountAPING/v1.0/listCurrencyRates", {{"GBP", "GBP"}}, json::json_pointer("/1/currencyCode"), "EUR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The id is 7 rather than the helper's default of 1, so an answer that does not echo the
        // request's id is noticed.
        const json answer = call(*client, c.path, rpc_body(c.method, c.params, 7));
        EXPECT_EQ(answer["jsonrpc"], "2.0");
        EXPECT_EQ(answer["id"], 7);
        ASSERT_TRUE(answer.contains("result")) << answer.dump();
        // The pointer is looked up with contains first, because indexing a const value with a
        // missing path is an error. A missing value becomes null and fails with the whole answer
        // printed.
        EXPECT_EQ(answer["result"].contains(c.probe) ? answer["result"][c.probe] : json(), c.expected) << answer.dump();
    }
    EXPECT_EQ(fx->connection_count(Service::https), 1u) << "keep-alive reuses the connection";
}

TEST(JsonRpc, ListingsFilterByTypeStartAndInPlay) {
    Scenario s = test_scenario();
    // The two markets are made to differ in type, start, venue and in-play state, so a filter on
    // one of them can tell them apart.
    s.markets[0].market_type = "WIN";
    s.markets[0].start_time = "2030-01-01T10:00:00.000Z";
    s.markets[0].venue = "Ascot";
    s.markets[1].in_play = true;
    // Written without milliseconds, while the filter bounds have them, so the comparison has to
    // cope with both forms.
    s.markets[1].start_time = "2030-01-01T15:30:00Z";
    auto fx = start_exchange(s);
    ASSERT_TRUE(fx);
    auto client = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(client);
    const struct {
        const char* what;
        // Bounds are inclusive: the upper bound of 10:00:00.000 still finds the market that starts
        // at that instant. The last window begins 1 ms after the first start and ends 1 ms before
        // the second, so it holds neither.
        json filter;
        json ids;
    } cases[] = {
        {"no filter", json::object(), {"1.200806927", "1.200806928"}},
        {"market types", {{"marketTypeCodes", {"WIN", "MONEY_LINE"}}}, {"1.200806927"}},
        {"in play only", {{"inPlayOnly", true}}, {"1.200806928"}},
        {"not in play", {{"inPlayOnly", false}}, {"1.200806927"}},
        {"from a bound", {{"marketStartTime", {{"from", "2030-01-01T12:00:00.000Z"}}}}, {"1.200806928"}},
        {"to a bound", {{"marketStartTime", {{"to", "2030-01-01T10:00:00.000Z"}}}}, {"1.200806927"}},
        {"a window holding neither", {{"marketStartTime", {{"from", "2030-01-01T10:00:00.001Z"}, {"to", "2030-01-01T15:29:59.999Z"}}}}, json::array()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const json answer = call(*client, betting, rpc_body("SportsAPING/v1.0/listMarketCatalogue",
                                                            {{"filter", c.filter}, {"marketProjection", {"EVENT"}}}, 3));
        // The ids are gathered in the order of the answer and compared as an array, so the order
        // of the markets counts as well.
        json ids = json::array();
        for (const auto& market : answer["result"]) ids.push_back(market["marketId"]);
        EXPECT_EQ(ids, c.ids) << answer.dump();
    }
    const json racing = call(*client, betting, rpc_body("SportsAPING/v1.0/listMarketCatalogue",
                                                        {{"filter", {{"marketIds", {"1.200806927"}}}}, {"marketProjection", {"EVENT"}}}, 4));
    EXPECT_EQ(racing["result"][0]["event"]["venue"], "Ascot");
    const json football = call(*client, betting, rpc_body("SportsAPING/v1.0/listMarketCatalogue",
                                                          {{"filter", {{"marketIds", {"1.200806928"}}}}, {"marketProjection", {"EVENT"}}}, 5));
    // A market without a venue leaves the member out altogether.
    EXPECT_FALSE(football["result"][0]["event"].contains("venue"));
}

TEST(JsonRpc, BatchesErrorsAndAuthentication) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto client = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(client);

    // One good call and one unknown method share a batch: the second has to fail by itself, and
    // the answers keep the order of the calls.
    const std::string batch = "[" + rpc_body("SportsAPING/v1.0/listEventTypes", {{"filter", json::object()}}, 1) + "," +
                              rpc_body("SportsAPING/v1.0/noSuchMethod", json::object(), 2) + "]";
    const json answers = call(*client, betting, batch);
    ASSERT_TRUE(answers.is_array());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["id"], 1);
    EXPECT_TRUE(answers[0].contains("result"));
    // JSON-RPC 2.0 uses -32601 for an unknown method and, further down, -32700 for text that does
    // not parse.
    EXPECT_EQ(answers[1]["error"]["code"], -32601);

    EXPECT_EQ(call(*client, betting, "{not json")["error"]["code"], -32700);

    // Only the session differs from the default headers, so the refusal comes from the token.
    const json refused = call(*client, betting, rpc_body("SportsAPING/v1.0/listEvents"), rpc_headers("stale-token"));
    EXPECT_EQ(refused["error"]["code"], -32099);
    EXPECT_EQ(refused["error"]["data"]["APINGException"]["errorCode"], "INVALID_SESSION_INFORMATION");
    EXPECT_EQ(refused["error"]["data"]["exceptionname"], "APINGException");
    const json account_refused =
        call(*client, account, rpc_body("AccountAPING/v1.0/getAccountFunds"), rpc_headers("stale-token"));
    // The account service puts its details under its own exception name, so a reader of errors
    // cannot use one fixed key for both services.
    EXPECT_EQ(account_refused["error"]["data"]["AccountAPINGException"]["errorCode"], "INVALID_SESSION_INFORMATION");

    // Changes the scenario of the running exchange; the client stays connected, and its next calls
    // already get the set error and the canned result.
    fx->configure([](Scenario& s) {
        s.rpc_errors["SportsAPING/v1.0/listMarketBook"] = "TOO_MUCH_DATA";
        s.rpc_results["SportsAPING/v1.0/listEvents"] = json::array({{{"canned", true}}});
    });
    EXPECT_EQ(call(*client, betting, rpc_body("SportsAPING/v1.0/listMarketBook"))["error"]["data"]["APINGException"]
                  ["errorCode"], "TOO_MUCH_DATA");
    EXPECT_EQ(call(*client, betting, rpc_body("SportsAPING/v1.0/listEvents"))["result"][0]["canned"], true);
}

TEST(JsonRpc, RecordsEveryRequestAsItArrived) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto client = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(client);
    // The first chunk is 5 bytes long and ends inside the word method, so the body makes sense
    // only once the chunks are joined.
    const std::string chunked = "POST /exchange/betting/json-rpc/v1 HTTP/1.1\r\nHost: api.test\r\n"
                                "X-Application: fake-app-key\r\nX-Authentication: fake-session-token\r\n"
                                "Transfer-Encoding: chunked\r\n\r\n5\r\n[{\"me\r\n";
    const std::string tail = "thod\":\"SportsAPING/v1.0/listEvents\",\"id\":3}]";
    const std::string rest = [&] {
        char size[16];
        // Chunk sizes are hexadecimal: the tail has 44 bytes, so the size line reads 2c. The chunk
        // of size 0 and the empty line end the body.
        std::snprintf(size, sizeof size, "%zx", tail.size());
        return std::string(size) + "\r\n" + tail + "\r\n0\r\n\r\n";
    }();
    // Taken before the write, so the recorded arrival cannot lie earlier on the same steady clock.
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(client->write(chunked + rest).ok());
    auto reply = client->read_response();
    ASSERT_TRUE(reply.ok()) << reply.error();
    // A batch of one call is still answered with an array.
    EXPECT_EQ(json::parse(reply->body)[0]["id"], 3);
    auto second = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->request("POST", account, rpc_headers(), rpc_body("AccountAPING/v1.0/getAccountFunds")).ok());

    const auto log = fx->requests();
    ASSERT_EQ(log.size(), 2u);
    // The log holds the joined body, without chunk sizes or line ends.
    EXPECT_EQ(log[0].body, "[{\"me" + tail);
    EXPECT_EQ(log[0].target, "/exchange/betting/json-rpc/v1");
    // Connections are numbered from 1 in the order they were opened, which tells the two clients
    // apart in the log.
    EXPECT_EQ(log[0].connection, 1u);
    EXPECT_EQ(log[1].connection, 2u);
    EXPECT_GE(log[0].arrived, before);
    EXPECT_LE(log[0].arrived, log[1].arrived);
    bool has_token = false;
    // Compares the name exactly, so the log has to keep the header's spelling as it was sent.
    for (const auto& [k, v] : log[1].headers) has_token = has_token || (k == "X-Authentication" && v == "fake-session-token");
    EXPECT_TRUE(has_token);
    EXPECT_EQ(fx->connection_count(Service::https), 2u);
}

TEST(JsonRpc, OrdersMatchCancelReplaceAndList) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto client = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(client);
    // Places one limit order on the first market and returns the result member. A refused order is
    // therefore seen as a FAILURE status inside the result, not as an RPC error.
    auto place = [&](json limit, const std::string& ref, const std::string& side = "BACK") {
        return call(*client, betting,
                    rpc_body("SportsAPING/v1.0/placeOrders",
                             {{"marketId", "1.200806927"},
                              {"instructions", {{{"selectionId", 47972}, {"side", side}, {"orderType", "LIMIT"},
                                                 {"limitOrder", std::move(limit)}, {"customerOrderRef", ref}}}}}))["result"];
    };
    // 150 available to back at 2.0 and 80 at 1.99: a back of 200 at 1.99 takes 150 and 50.
    const json matched = place({{"size", 200.0}, {"price", 1.99}, {"persistenceType", "LAPSE"}}, "a");
    EXPECT_EQ(matched["status"], "SUCCESS");
    EXPECT_EQ(matched["instructionReports"][0]["sizeMatched"], 200.0);
    EXPECT_EQ(matched["instructionReports"][0]["orderStatus"], "EXECUTION_COMPLETE");
    // Nothing is offered to back at 3.0 or better, so the order stays on the book and can be
    // cancelled and replaced below.
    const json resting = place({{"size", 5.0}, {"price", 3.0}, {"persistenceType", "LAPSE"}}, "b");
    EXPECT_EQ(resting["instructionReports"][0]["orderStatus"], "EXECUTABLE");
    const std::string bet = resting["instructionReports"][0]["betId"];
    // Decimal odds lie above 1, so 0.5 has to be refused.
    const json bad = place({{"size", 5.0}, {"price", 0.5}}, "c");
    EXPECT_EQ(bad["status"], "FAILURE");
    EXPECT_EQ(bad["instructionReports"][0]["errorCode"], "INVALID_ODDS");

    const json reduced = call(*client, betting,
                              rpc_body("SportsAPING/v1.0/cancelOrders",
                                       {{"marketId", "1.200806927"},
                                        {"instructions", {{{"betId", bet}, {"sizeReduction", 2.0}}}}}))["result"];
    // Taking 2 off the resting 5 leaves 3 on the order.
    EXPECT_EQ(reduced["instructionReports"][0]["sizeCancelled"], 2.0);
    const json replaced = call(*client, betting,
                               rpc_body("SportsAPING/v1.0/replaceOrders",
                                        {{"marketId", "1.200806927"}, {"instructions", {{{"betId", bet}, {"newPrice", 3.5}}}}}))["result"];
    // A replacement cancels what is left, the 3 from above, and places it anew at the new price.
    EXPECT_EQ(replaced["instructionReports"][0]["cancelInstructionReport"]["sizeCancelled"], 3.0);
    // The replacement has a bet id of its own, and the update below has to use that one.
    const std::string new_bet = replaced["instructionReports"][0]["placeInstructionReport"]["betId"];
    const json updated = call(*client, betting,
                              rpc_body("SportsAPING/v1.0/updateOrders",
                                       {{"marketId", "1.200806927"},
                                        {"instructions", {{{"betId", new_bet}, {"newPersistenceType", "PERSIST"}}}}}))["result"];
    EXPECT_EQ(updated["status"], "SUCCESS");

    // The order found here is already fully matched, so without a projection the list covers
    // completed orders too.
    const json by_ref = call(*client, betting,
                             rpc_body("SportsAPING/v1.0/listCurrentOrders", {{"customerOrderRefs", {"a"}}}))["result"];
    ASSERT_EQ(by_ref["currentOrders"].size(), 1u);
    // 150 at 2.0 and 50 at 1.99 give 399.5 / 200 = 1.9975, which is reported as 1.998.
    EXPECT_EQ(by_ref["currentOrders"][0]["averagePriceMatched"], 1.998);
    // Without a market id the call cancels the open orders of the account. Its report is empty, so
    // the listing below has to show that it worked.
    const json cancelled_all =
        call(*client, betting, rpc_body("SportsAPING/v1.0/cancelOrders", json::object()))["result"];
    EXPECT_EQ(cancelled_all["instructionReports"], json::array()) << "cancelling all reports nothing";
    // The projection leaves out the matched order, so an empty list means that the replaced one is
    // gone.
    const json open = call(*client, betting,
                           rpc_body("SportsAPING/v1.0/listCurrentOrders", {{"orderProjection", "EXECUTABLE"}}))["result"];
    EXPECT_TRUE(open["currentOrders"].empty());
}

TEST(JsonRpc, TurningInPlayLapsesOrdersOnTheStream) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto stream = authenticated_client(*fx);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->write(market_subscription()).ok());
    // Two lines are expected after each subscription; both are read before the order is placed, so
    // they cannot be mistaken for its update.
    read_json(*stream);
    read_json(*stream);
    ASSERT_TRUE(stream->write(R"({"op":"orderSubscription","id":3,"heartbeatMs":5000})" "\r\n").ok());
    read_json(*stream);
    read_json(*stream);
    auto client = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(client);
    call(*client, betting,
         rpc_body("SportsAPING/v1.0/placeOrders",
                  {{"marketId", "1.200806927"},
                   {"instructions", {{{"selectionId", 47973}, {"side", "LAY"}, {"orderType", "LIMIT"},
                                      {"limitOrder", {{"size", 4.0}, {"price", 2.5}, {"persistenceType", "LAPSE"}}}}}}}));
    json placed;
    // The market subscription asks for a heartbeat every 500 ms, and its messages share the
    // connection, so up to four lines are read until one carries order changes.
    for (int i = 0; i < 4 && !placed.contains("oc"); ++i) placed = read_json(*stream);
    EXPECT_EQ(placed["oc"][0]["orc"][0]["uo"][0]["status"], "E");

    // The status stays OPEN and only the in-play flag changes, so the lapse below is due to the
    // turn in play.
    ASSERT_TRUE(fx->set_market_status("1.200806927", "OPEN", true).ok());
    json definition, lapsed;
    // The market and the order message may come in either order with other lines between them, so
    // the loop keeps what it finds and stops once it has both.
    for (int i = 0; i < 6 && (definition.is_null() || lapsed.is_null()); ++i) {
        const json line = read_json(*stream);
        if (line["op"] == "mcm" && line.contains("mc")) definition = line["mc"][0]["marketDefinition"];
        if (line["op"] == "ocm" && line.contains("oc")) lapsed = line["oc"][0]["orc"][0]["uo"][0];
    }
    EXPECT_EQ(definition["inPlay"], true);
    // Nothing of the lay was matched, so with persistence LAPSE the full size of 4 lapses and the
    // order ends as EC, execution complete.
    EXPECT_EQ(lapsed["sl"], 4.0);
    EXPECT_EQ(lapsed["status"], "EC");
    const auto orders = fx->orders();
    ASSERT_EQ(orders.size(), 1u);
    // The exchange's own book has to agree with what the stream told the client.
    EXPECT_FALSE(orders[0].executable());
    // An unknown market id is answered with an error result.
    EXPECT_FALSE(fx->set_market_status("1.404", "OPEN", false).ok());
}

}  // namespace
}  // namespace fake_exchange::testing
