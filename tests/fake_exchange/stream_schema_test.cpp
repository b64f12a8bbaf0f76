/*
 * Tests that the schema check accepts recorded stream lines and pinpoints the faults in short
 * hand-written messages, and that the exchange's record of sent messages leaves out an injected
 * fault line. The schema cases run from a table that pairs a message with the text its single
 * fault must contain. The recording test talks to a running exchange through a client, so its
 * reads must follow the order in which the server sends.
 */
#include <fstream>

#include "exchange_fixture.h"

namespace fake_exchange::testing {
namespace {

using nlohmann::json;

TEST(StreamSchema, RealLinesPassAndFaultsAreNamed) {
    std::ifstream recorded(std::string(FAKE_EXCHANGE_TEST_DATA) + "/1.197931750.jsonl");
    std::string line;
    size_t lines = 0;
    for (; std::getline(recorded, line); ++lines) EXPECT_EQ(stream_schema().check(json::parse(line)), std::vector<std::string>{});
    // A recording that cannot be opened would run the loop zero times without a failure; the count
    // catches that.
    EXPECT_EQ(lines, 166u);

    const struct {
        const char* name;
        const char* message;
        const char* fault;  // empty: it passes
    } cases[] = {
        {"a recorded order image",
         R"({"op":"ocm","id":1000,"clk":"ALgBA","pt":1609915842193,"oc":[{"fullImage":true,"id":"1.177596575","orc":[{"fullImage":true,"id":38077860,"uo":[{"id":"221073337451","p":34,"s":0.8,"side":"B","status":"E","pt":"L","ot":"L","pd":1609915841000,"sm":0,"sr":0.8,"sl":0,"sc":0,"sv":0,"rac":"","rc":"REG_GGC","rfo":"","rfs":""}]}]}]})",
         ""},
        {"a recorded closing", R"({"op":"ocm","id":1000,"clk":"ALgBA","pt":1609915952074,"oc":[{"closed":true,"id":"1.177596575"}]})", ""},
        {"a status", R"({"op":"status","id":2,"statusCode":"SUCCESS","connectionClosed":false})", ""},
        {"an order status the exchange does not have",
         R"({"op":"ocm","id":3,"oc":[{"id":"1.1","orc":[{"id":1,"uo":[{"id":"9","status":"EXECUTABLE"}]}]}]})",
         "/oc/0/orc/0/uo/0/status"},
        {"a selection id as a string", R"({"op":"mcm","id":2,"mc":[{"id":"1.1","rc":[{"id":"47972"}]}]})", "/mc/0/rc/0/id"},
        {"a placed date with a fraction", R"({"op":"ocm","id":3,"oc":[{"id":"1.1","orc":[{"id":1,"uo":[{"id":"9","pd":1.5}]}]}]})",
         "/oc/0/orc/0/uo/0/pd"},
        {"a market status the exchange does not have",
         R"({"op":"mcm","id":2,"mc":[{"id":"1.1","marketDefinition":{"status":"PAUSED"}}]})", "/mc/0/marketDefinition/status"},
        {"a change type the exchange does not have", R"({"op":"mcm","id":2,"ct":"DELTA"})", "/ct"},
        {"an id past int32", R"({"op":"status","id":4294967296})", "/id"},
        {"a ladder level that is not numbers", R"({"op":"mcm","id":2,"mc":[{"id":"1.1","rc":[{"id":1,"atb":[["3.0",2]]}]}]})",
         "/mc/0/rc/0/atb/0/0"},
        {"an unknown op", R"({"op":"hello"})", "unknown op"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto faults = stream_schema().check(json::parse(c.message));
        if (std::string(c.fault).empty()) {
            // The streamed text is evaluated only on failure, when the list has a first element to
            // show.
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        // Guards faults[0] below, and shows that one bad value is reported once: the string id
        // "47972" fails its type and adds nothing else.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

TEST(StreamSchema, TheExchangeRecordsWhatItComposed) {
    auto fx = start_exchange();
    ASSERT_TRUE(fx);
    auto client = authenticated_client(*fx);
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->write(market_subscription()).ok());
    // These two reads take the subscription answer and the market image, leaving the fault as the
    // next line to arrive.
    read_json(*client);
    read_json(*client);
    ASSERT_TRUE(fx->push_line_fault("invalid_json").ok());
    // Waits until the fault has really been sent; taking the record earlier could give three
    // messages merely because the fault was still to come.
    EXPECT_TRUE(client->read_line().ok());
    const auto sent = fx->sent_stream_messages();
    ASSERT_EQ(sent.size(), 3u) << "the authentication and subscription answers and the image; no fault bytes";
    EXPECT_EQ(json::parse(sent[2].line)["ct"], "SUB_IMAGE");
}

}  // namespace
}  // namespace fake_exchange::testing
