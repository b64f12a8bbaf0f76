/*
 * Checks the fake stream service line by line over TLS: authentication, market and order
 * subscriptions, heartbeats, resuming by clock, segmented images, replayed recordings and scripted
 * changes. A connection has a fixed opening: the server sends a connection message, the client
 * authenticates, and a subscription is answered by a status and then by an image. Tests that start
 * from authenticated_client have the first two steps behind them. Messages are read strictly in
 * order, so a line that is of no interest still has to be read before the next.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "trading_fixture.h"

namespace fake_exchange::testing {
namespace {

using nlohmann::json;

TEST(StreamApi, AuthenticatesSubscribesAndSendsImageThenHeartbeats) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto client = connect_to(fx->stream_port(), *fx);
    ASSERT_TRUE(client);
    auto raw = client->read_line();
    ASSERT_TRUE(raw.ok());
    // read_line keeps the line ending, so the CRLF the protocol uses can be checked here.
    EXPECT_EQ(raw->substr(raw->size() - 2), "\r\n");
    const json connection = json::parse(*raw);
    EXPECT_EQ(connection["op"], "connection");
    EXPECT_TRUE(connection["connectionId"].is_string());

    ASSERT_TRUE(client->write(auth_line()).ok());
    const json auth = read_json(*client);
    EXPECT_EQ(auth["id"], 1);
    EXPECT_EQ(auth["statusCode"], "SUCCESS");
    EXPECT_EQ(auth["connectionClosed"], false);

    ASSERT_TRUE(client->write(market_subscription()).ok());
    // The status that answers the request comes before any data and repeats the id of the request,
    // here 2.
    const json status = read_json(*client);
    EXPECT_EQ(status["op"], "status");
    EXPECT_EQ(status["id"], 2);
    EXPECT_EQ(status["statusCode"], "SUCCESS");

    const json image = read_json(*client);
    EXPECT_EQ(image["op"], "mcm");
    EXPECT_EQ(image["ct"], "SUB_IMAGE");
    EXPECT_EQ(image["heartbeatMs"], 500);
    EXPECT_TRUE(image["initialClk"].is_string());
    EXPECT_TRUE(image["clk"].is_string());
    ASSERT_EQ(image["mc"].size(), 1u);
    const json& mc = image["mc"][0];
    EXPECT_EQ(mc["id"], "1.200806927");
    EXPECT_EQ(mc["marketDefinition"]["status"], "OPEN");
    // Collecting the levels in a map sorted by price makes the comparison independent of the order
    // in which they were sent.
    EXPECT_EQ(levels(mc["rc"][0]["atb"]), (std::map<double, double>{{2.0, 150}, {1.99, 80}, {1.98, 40}}))
        << "levels in no particular order, as the exchange's images";
    EXPECT_EQ(mc["rc"][0]["ltp"], 2.0);
    EXPECT_FALSE(mc["rc"][0].contains("bdatb")) << "fields not asked for are left out";

    for (int i = 0; i < 2; ++i) {
        const json heartbeat = read_json(*client, 3s);
        EXPECT_EQ(heartbeat["ct"], "HEARTBEAT") << heartbeat.dump();
        // Nothing has changed since the image, so the heartbeats repeat its clock.
        EXPECT_EQ(heartbeat["clk"], image["clk"]);
    }

    ASSERT_TRUE(client->write(R"({"op":"heartbeat","id":4})" "\r\n").ok());
    json ack;
    // Periodic heartbeats may arrive before the answer, so up to five lines are read. On the first
    // pass ack is still null; indexing turns it into an object with a null op, which differs from
    // "status" and lets the loop start.
    for (int i = 0; i < 5 && ack["op"] != "status"; ++i) ack = read_json(*client);
    EXPECT_EQ(ack["id"], 4);
    EXPECT_EQ(ack["statusCode"], "SUCCESS");
    EXPECT_EQ(fx->authenticated_stream_connections(), 1u);

    const auto lines = fx->stream_lines();
    // The exchange keeps the lines it receives: the authentication, the subscription and the
    // heartbeat request make three.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(json::parse(lines[0].line)["op"], "authentication");
}

TEST(StreamApi, AuthenticationFailuresCloseTheConnection) {
    struct Case {
        const char* name;
        std::string app_key, session;
        std::optional<std::string> forced;
        size_t max_connections;
        const char* code;
    } cases[] = {
        {"wrong session", "fake-app-key", "stale", std::nullopt, 10, "INVALID_SESSION_INFORMATION"},
        {"wrong app key", "other-key", "fake-session-token", std::nullopt, 10, "INVALID_APP_KEY"},
        {"no connections left", "fake-app-key", "fake-session-token", std::nullopt, 0, "MAX_CONNECTION_LIMIT_EXCEEDED"},
        {"not authorised", "fake-app-key", "fake-session-token", "NOT_AUTHORIZED", 10, "NOT_AUTHORIZED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s = test_scenario();
        s.stream.max_connections = c.max_connections;
        s.stream.auth_error = c.forced;
        auto fx = start_exchange(s);
        ASSERT_TRUE(fx);
        auto client = connect_to(fx->stream_port(), *fx);
        ASSERT_TRUE(client);
        // The connection message arrives before anything is checked, so it has to be read first to
        // reach the answer to the authentication.
        read_json(*client);
        ASSERT_TRUE(client->write(auth_line(c.app_key, c.session)).ok());
        const json status = read_json(*client);
        EXPECT_EQ(status["statusCode"], "FAILURE");
        EXPECT_EQ(status["errorCode"], c.code);
        // The client is told why before the connection is closed, and the message itself says that
        // the close will follow.
        EXPECT_EQ(status["connectionClosed"], true);
        EXPECT_TRUE(client->closed_by_peer());
    }
}

TEST(StreamApi, AnEndedSessionClosesTheStreamAndIsRefusedUntilTheNextLogin) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto open = authenticated_client(*fx);
    ASSERT_TRUE(open);
    // The open stream gets a failure status without having asked for anything, and is then closed
    // like one that failed to authenticate.
    fx->end_session();
    const json ended = read_json(*open);
    EXPECT_EQ(ended["statusCode"], "FAILURE");
    EXPECT_EQ(ended["errorCode"], "INVALID_SESSION_INFORMATION");
    EXPECT_EQ(ended["connectionClosed"], true);
    EXPECT_TRUE(open->closed_by_peer());

    auto again = connect_to(fx->stream_port(), *fx);
    ASSERT_TRUE(again);
    // A new connection is still accepted and greeted; the refusal comes only with the
    // authentication.
    read_json(*again);
    ASSERT_TRUE(again->write(auth_line()).ok());
    EXPECT_EQ(read_json(*again)["errorCode"], "INVALID_SESSION_INFORMATION");

    auto sso = connect_to(fx->https_port(), *fx, "identitysso.test");
    ASSERT_TRUE(sso);
    const HeaderList form = {{"X-Application", "fake-app-key"}, {"Content-Type", "application/x-www-form-urlencoded"}};
    // The login goes through the HTTPS service, yet it is the stream service that accepts the
    // session again, so both look at the same session state.
    ASSERT_TRUE(sso->request("POST", "/api/login", form, "username=fake-user&password=fake-password").ok());
    EXPECT_TRUE(authenticated_client(*fx)) << "a new login makes the session valid again";
}

TEST(StreamApi, ClocksResumeWhenKnownAndAreRefusedOtherwise) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto first = authenticated_client(*fx);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->write(market_subscription()).ok());
    read_json(*first);
    // The first read took the status, so this is the image, whose two clocks the second connection
    // hands back.
    const json image = read_json(*first);

    auto second = authenticated_client(*fx);
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->write(market_subscription({{"initialClk", image["initialClk"]}, {"clk", image["clk"]}})).ok());
    EXPECT_EQ(read_json(*second)["statusCode"], "SUCCESS");
    const json resumed = read_json(*second);
    // Known clocks get a delta in place of a new SUB_IMAGE, under the same initialClk.
    EXPECT_EQ(resumed["ct"], "RESUB_DELTA");
    EXPECT_EQ(resumed["initialClk"], image["initialClk"]);

    ASSERT_TRUE(second->write(market_subscription({{"initialClk", "bm90IG91cnM="}, {"clk", "AAAA"}})).ok());
    const json refused = read_json(*second);
    EXPECT_EQ(refused["statusCode"], "FAILURE");
    EXPECT_EQ(refused["errorCode"], "INVALID_CLOCK");
    // Unlike a failed authentication, a refused clock leaves the connection open, so the client
    // can subscribe again on it.
    EXPECT_EQ(refused["connectionClosed"], false);
}

TEST(StreamApi, SegmentsALargeImage) {
    Scenario s = test_scenario();
    s.stream.segment_markets = 1;
    // This brings the scenario to three markets. At one market per segment the image takes three
    // messages, enough to show a start, a middle and an end.
    s.markets.push_back(sample_market("1.200806929"));
    auto fx = start_exchange(s);
    ASSERT_TRUE(fx);
    auto client = authenticated_client(*fx);
    ASSERT_TRUE(client);
    // An empty filter selects all the markets, where the default subscription gets just one.
    ASSERT_TRUE(client->write(market_subscription({{"marketFilter", json::object()}})).ok());
    read_json(*client);
    std::vector<json> parts;
    for (int i = 0; i < 3; ++i) parts.push_back(read_json(*client));
    EXPECT_EQ(parts[0]["segmentType"], "SEG_START");
    EXPECT_EQ(parts[1]["segmentType"], "SEG");
    EXPECT_EQ(parts[2]["segmentType"], "SEG_END");
    EXPECT_TRUE(parts[0].contains("initialClk"));
    // A client that loses the connection halfway through an image therefore has no clock to resume
    // from and must fetch the image anew.
    EXPECT_FALSE(parts[0].contains("clk")) << "only the closing segment carries the clock";
    EXPECT_TRUE(parts[2].contains("clk"));
    for (const auto& p : parts) EXPECT_EQ(p["mc"].size(), 1u);
}

TEST(StreamApi, HeartbeatRequestsAnsweredLateOrNever) {
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "late" : "never");
        Scenario s = test_scenario();
        s.stream.answer_heartbeats = answer;
        // Applies only when heartbeats are answered at all; in the second round it has no effect.
        s.stream.heartbeat_reply_delay = 400ms;
        auto fx = start_exchange(s);
        ASSERT_TRUE(fx);
        auto client = authenticated_client(*fx);
        ASSERT_TRUE(client);
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_TRUE(client->write(R"({"op":"heartbeat","id":4})" "\r\n").ok());
        // Nothing is subscribed, so no periodic heartbeats are due and a line read here can only
        // be the answer. The 1500 ms leave ample room for the 400 ms delay, so silence until then
        // counts as never.
        const json reply = read_json(*client, 1500ms);
        if (answer) {
            EXPECT_EQ(reply["id"], 4);
            EXPECT_GE(std::chrono::steady_clock::now() - sent, 350ms);
        } else {
            // A read that times out is reported as an object with a readError key, not as an
            // exception.
            EXPECT_TRUE(reply.contains("readError"));
        }
    }
}

TEST(StreamApi, ReplaysARecordedStreamLineForLine) {
    const std::string file = std::string(FAKE_EXCHANGE_TEST_DATA) + "/1.197931750.jsonl";
    Scenario s = test_scenario();
    s.stream.replay = Replay{file, 0ms, 1'000'000};
    auto fx = start_exchange(s);
    ASSERT_TRUE(fx);
    auto client = authenticated_client(*fx);
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->write(market_subscription()).ok());
    read_json(*client);
    // The usual image is sent before the recording starts, so it is read before the lines are
    // compared.
    EXPECT_EQ(read_json(*client)["ct"], "SUB_IMAGE");

    std::ifstream in(file);
    std::string expected;
    size_t count = 0;
    for (; std::getline(in, expected); ++count) {
        auto line = client->read_line();
        ASSERT_TRUE(line.ok()) << "line " << count;
        // The recorded text has to come through byte for byte, with only the line ending changed
        // to CRLF. A mismatch ends the test, since after one lost line the rest would differ as
        // well.
        ASSERT_EQ(*line, expected + "\r\n") << "line " << count;
    }
    // Without the count, a missing or empty recording would skip the loop and pass.
    EXPECT_EQ(count, 166u);
}

// Paced by the recorded publish times: the two lines before `fromLine` at once, then the
// recorded gaps of 400 ms at twice the speed.
TEST(StreamApi, ReplaysAtTheRecordedPaceTimesTheSpeed) {
    // The second line's publish time lies some ten days after the first, and the third goes back
    // to 1000. If the first two lines were paced, the replay would hang on that gap.
    const auto file = std::filesystem::temp_directory_path() / ("fake-exchange-paced-" + std::to_string(getpid()) + ".jsonl");
    std::ofstream(file) << R"({"op":"mcm","pt":1,"mc":[]})" "\n" R"({"op":"mcm","pt":900000000,"mc":[]})" "\n"
                        << R"({"op":"mcm","pt":1000,"mc":[]})" "\n" R"({"op":"mcm","pt":1400,"mc":[]})" "\n"
                        << R"({"op":"mcm","pt":1800,"mc":[]})" "\n";
    Scenario s = test_scenario();
    // The last two values are the speed of 2 and the 2 lines that come before the pacing. From the
    // third line on, times 1000, 1400 and 1800 give offsets of 0, 200 and 400 ms.
    s.stream.replay = Replay{file.string(), 0ms, 1'000'000, 2.0, 2};
    auto fx = start_exchange(s);
    ASSERT_TRUE(fx);
    auto client = authenticated_client(*fx);
    ASSERT_TRUE(client);
    // Taken before the request is written, hence earlier than the first paced line, which keeps
    // the lower bounds below valid however slow the machine is.
    const auto subscribed = std::chrono::steady_clock::now();
    ASSERT_TRUE(client->write(market_subscription()).ok());
    read_json(*client);
    EXPECT_EQ(read_json(*client)["ct"], "SUB_IMAGE");
    std::vector<int64_t> pts;
    std::vector<std::chrono::steady_clock::time_point> arrived;
    while (pts.size() < 5) {
        const json line = read_json(*client, 5s);
        ASSERT_FALSE(line.contains("readError")) << "after " << pts.size() << " lines";
        // Heartbeats can fall into the pauses of the recording and are not part of it.
        if (line.value("ct", "") == "HEARTBEAT") continue;
        pts.push_back(line["pt"].get<int64_t>());
        arrived.push_back(std::chrono::steady_clock::now());
    }
    std::filesystem::remove(file);
    EXPECT_EQ(pts, (std::vector<int64_t>{1, 900000000, 1000, 1400, 1800})) << "the head is not held by its own gaps";
    // Each paced line is due at its recorded offset from the first paced one, which goes after the
    // subscription; a reader that lags on a busy machine may see two lines close together, never early.
    EXPECT_GE(arrived[3] - subscribed, 190ms);
    EXPECT_GE(arrived[4] - subscribed, 390ms);
}

TEST(StreamApi, ScriptedDeltasAndPushedChangesAreStamped) {
    Scenario s = test_scenario();
    // The first step is a structured message without id, clk or pt, which the exchange has to add
    // when it sends it. The second is raw text and goes out as written. In the nested braces, the
    // extra pair around an object makes it an array of one.
    s.stream.script = {ScriptStep{50ms, json{{"op", "mcm"}, {"mc", {{{"id", "1.200806927"}, {"rc", {{{"id", 47972}, {"ltp", 2.02}}}}}}}}, std::nullopt, std::nullopt},
                       ScriptStep{60ms, std::nullopt, R"({"op":"mcm","id":2,"status":503})", std::nullopt}};
    auto fx = start_exchange(s);
    ASSERT_TRUE(fx);
    auto client = authenticated_client(*fx);
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->write(market_subscription()).ok());
    read_json(*client);
    const json image = read_json(*client);
    const json delta = read_json(*client);
    // This is the id of the subscription, by which a client tells which of its requests a change
    // belongs to.
    EXPECT_EQ(delta["id"], 2);
    EXPECT_TRUE(delta["clk"].is_string());
    // A change moves the clock on, where a heartbeat repeats it.
    EXPECT_NE(delta["clk"], image["clk"]);
    EXPECT_TRUE(delta["pt"].is_number_integer());
    EXPECT_EQ(delta["mc"][0]["rc"][0]["ltp"], 2.02);
    EXPECT_EQ(read_json(*client)["status"], 503);

    fx->push_market_change(json::array({{{"id", "1.200806927"}, {"rc", {{{"id", 47973}, {"tv", 5.0}}}}}}));
    json pushed;
    // Heartbeats may come first, so lines are read until one carries market data, five at most. A
    // null value contains no key, so the loop starts without a first read.
    for (int i = 0; i < 5 && !pushed.contains("mc"); ++i) pushed = read_json(*client);
    EXPECT_EQ(pushed["mc"][0]["rc"][0]["tv"], 5.0);
}

TEST(StreamApi, AHeartbeatFollowsTheLastChangeByTheInterval) {
    // A change 1.3 s after the image: on a fixed one-second beat the next heartbeat would come
    // 1.7 s after it, longer than a client's silence allows for.
    Scenario s = test_scenario();
    s.stream.script = {ScriptStep{1300ms, json{{"op", "mcm"}, {"mc", {{{"id", "1.200806927"}, {"rc", {{{"id", 47972}, {"ltp", 2.02}}}}}}}}, std::nullopt, std::nullopt}};
    auto fx = start_exchange(s);
    ASSERT_TRUE(fx);
    auto client = authenticated_client(*fx);
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->write(market_subscription({{"heartbeatMs", 1000}})).ok());
    // Expected order from the subscription on: the status and the image at once, a heartbeat after
    // about 1 s and the change after about 1.3 s.
    EXPECT_EQ(read_json(*client)["op"], "status");
    EXPECT_EQ(read_json(*client)["ct"], "SUB_IMAGE");
    EXPECT_EQ(read_json(*client)["ct"], "HEARTBEAT");
    EXPECT_TRUE(read_json(*client).contains("mc"));
    // Measured from the arrival of the change, since the interval has to start anew with it.
    const auto changed = std::chrono::steady_clock::now();
    const json heartbeat = read_json(*client);
    const auto quiet = std::chrono::steady_clock::now() - changed;
    EXPECT_EQ(heartbeat["ct"], "HEARTBEAT") << heartbeat.dump();
    // The two bounds rule out a fixed beat: one at 2.0 s would come 0.7 s after the change, and
    // the one at 3.0 s would come 1.7 s after it. A restarted interval gives about 1 s.
    EXPECT_GE(quiet, 900ms);
    EXPECT_LT(quiet, 1500ms);
}

TEST(StreamApi, OrderSubscriptionImageAndPlacedOrderDelta) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto client = authenticated_client(*fx);
    ASSERT_TRUE(client);
    // The long interval of 5 s keeps heartbeats from coming between the image and the order change
    // read below.
    ASSERT_TRUE(client->write(R"({"op": "orderSubscription", "conflateMs": 0, "heartbeatMs": 5000, "id":3})" "\r\n").ok());
    EXPECT_EQ(read_json(*client)["id"], 3);
    const json image = read_json(*client);
    EXPECT_EQ(image["op"], "ocm");
    EXPECT_EQ(image["ct"], "SUB_IMAGE");
    // With no orders placed yet the image is still sent, with an empty list.
    EXPECT_EQ(image["oc"], json::array());

    auto rpc = connect_to(fx->https_port(), *fx, "api.test");
    ASSERT_TRUE(rpc);
    // A back of 10 at 2.0 fits within the 150 on offer at that price, so it is matched at once and
    // in full.
    const json place = {{"marketId", "1.200806927"},
                        {"instructions", {{{"selectionId", 47972}, {"side", "BACK"}, {"orderType", "LIMIT"},
                                           {"limitOrder", {{"size", 10.0}, {"price", 2.0}, {"persistenceType", "LAPSE"}}},
                                           {"customerOrderRef", "ref-1"}}}}};
    auto reply = rpc->request("POST", "/exchange/betting/json-rpc/v1", rpc_headers(),
                              rpc_body("SportsAPING/v1.0/placeOrders", place));
    ASSERT_TRUE(reply.ok()) << reply.error();
    // The order goes in over HTTPS and its change comes out on the stream connection, so the two
    // services share one order book.
    const json delta = read_json(*client);
    EXPECT_EQ(delta["op"], "ocm");
    const json& orc = delta["oc"][0]["orc"][0];
    EXPECT_EQ(orc["id"], 47972);
    EXPECT_EQ(orc["uo"][0]["status"], "EC");
    EXPECT_EQ(orc["uo"][0]["sm"], 10.0);
    // The reference given with the instruction comes back here, so a client can recognise its own
    // order.
    EXPECT_EQ(orc["uo"][0]["rfo"], "ref-1");
    // The matched backs of the runner as pairs of price and size: 10 at 2.0.
    EXPECT_EQ(orc["mb"], json::array({json::array({2.0, 10.0})}));
}

}  // namespace
}  // namespace fake_exchange::testing
