/*
 * Drives StreamLineHandler with single lines and with whole recorded streams, and checks what it
 * returns, passes to the sink, emits, logs and leaves in the shared state. handle() judges a line
 * and may pass it on at once; settle(), called after the lines of a read, writes the clocks and
 * arrival time to GLOBAL, and an error line settles the earlier ones itself. The LineHandling
 * fixture replaces clocks, log, events and sink through SupervisorSeams and resets the shared
 * state, since GLOBAL and the connection statics outlive each test.
 */
#include "stream/global_state.h"
#include "stream/line_handler.h"
#include "stream/line_splitter.h"
#include "stream/publish_latency.h"
#include "stream/stream_statics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using stream::LineAction;

// The line in a buffer of its own with the parser's padding after it, as the reader hands
// lines over, as a read of its own.
LineAction handle_padded(stream::StreamLineHandler& handler, std::string line, stream::MonoInstant arrived_at) {
    line.reserve(line.size() + simdjson::SIMDJSON_PADDING);
    const LineAction action = handler.handle(simdjson::padded_string_view(line), arrived_at);
    handler.settle();
    return action;
}

struct Passed {
    std::string line;
    bool urgent;
    bool operator==(const Passed&) const = default;
};

// The seams' callbacks record into this fixture's vectors and read time from its members, so a
// test moves time by changing a member. The handler is made in each test, after SetUp has filled
// the seams.
class LineHandling : public ::testing::Test {
protected:
    void SetUp() override {
        stream::safe_lock_global().state = stream::GlobalState{};
        stream::reset_connection_statics();
        seams.clock.now = [this] { return now; };
        seams.clock.mono_ms = [this] { return mono; };
        seams.clock.wall_ms = [] { return std::int64_t{1'700'000'001'000}; };
        seams.log = [this](std::string_view event, std::string_view detail) {
            logged.push_back(std::string(event) + " " + std::string(detail));
        };
        seams.emit = [this](std::string event, nlohmann::json payload) { events.push_back(event + " " + payload.dump()); };
        // The view is copied, because the line's buffer is gone by the time a test looks at it.
        seams.sink = [this](std::string_view line, bool urgent, stream::MonoInstant) { passed.push_back({std::string(line), urgent}); };
        seams.on_invalid_session = [this] { ++invalid_sessions; };
        seams.shutting_down = [this] { return shutting_down; };
    }
    void TearDown() override { stream::safe_lock_global().state = stream::GlobalState{}; }

    // A line that arrives now.
    LineAction handle(stream::StreamLineHandler& handler, std::string line) {
        return handle_padded(handler, std::move(line), now);
    }

    std::optional<stream::MonoInstant> last_message_at() { return stream::safe_lock_global()->last_message_at; }

    // The four resume clocks GLOBAL holds, as one text.
    static std::string resume_clocks() {
        // The order is market initial, market, order initial, order, with a dash for none:
        // "i1|c1|-|-" means both market clocks and no order clock. The lock is taken here, so the
        // tests call this with no holder of their own in scope.
        const auto global = stream::safe_lock_global();
        return global->market_initial_clk.value_or("-") + "|" + global->market_clk.value_or("-") + "|" +
               global->order_initial_clk.value_or("-") + "|" + global->order_clk.value_or("-");
    }

    stream::MonoInstant now = stream::MonoClock::now();
    std::uint64_t mono = 100000;
    bool shutting_down = false;
    int invalid_sessions = 0;
    std::vector<std::string> logged;
    std::vector<std::string> events;
    std::vector<Passed> passed;
    stream::SupervisorSeams seams;
};

TEST_F(LineHandling, PassesOnWhatWindowsNeedAndDropsTheRest) {
    stream::StreamLineHandler handler(seams);
    const std::string huge = R"({"op":"mcm","pad":")" + std::string(300000, 'x') + "\"}\r\n";
    // passed holds the sink's one call for the line, or nothing where the line is dropped. Lines
    // come out with their line ends and unchanged, except that invalid UTF-8 arrives as U+FFFD:
    // the byte \xff turns into \xef\xbf\xbd.
    const struct {
        const char* name;
        std::string line;
        std::optional<Passed> passed;
        // Whether the line sets last_message_at. Even a broken or blank line does; of these cases
        // only the heartbeat answer does not.
        bool refreshes_silence;
    } cases[] = {
        {"market change", "{\"op\":\"mcm\",\"id\":2}\r\n", Passed{"{\"op\":\"mcm\",\"id\":2}\r\n", false}, true},
        {"heartbeat answer", "{\"op\":\"status\",\"id\":4,\"statusCode\":\"SUCCESS\"}\r\n", std::nullopt, false},
        {"status 4 with an error is ordinary",
         "{\"op\":\"status\",\"id\":4,\"errorCode\":\"TIMEOUT\"}\r\n",
         Passed{"{\"op\":\"status\",\"id\":4,\"errorCode\":\"TIMEOUT\"}\r\n", true}, true},
        {"status of another request", "{\"op\":\"status\",\"id\":2,\"statusCode\":\"SUCCESS\"}\n",
         Passed{"{\"op\":\"status\",\"id\":2,\"statusCode\":\"SUCCESS\"}\n", true}, true},
        {"only _pb", "{\"_pb\":1}\n", Passed{"{\"_pb\":1}\n", false}, true},
        {"only connectionClosed", "{\"connectionClosed\":true}\n", Passed{"{\"connectionClosed\":true}\n", true}, true},
        {"object without op", "{\"id\":2,\"mc\":[]}\r\n", std::nullopt, true},
        {"array", "[1,2]\r\n", std::nullopt, true},
        {"invalid json", "{\"op\":\"mcm\",\r\n", std::nullopt, true},
        {"cut inside a market change", "{\"op\":\"mcm\",\"mc\":[{\"id\":\"1.2\",\"rc\":[[1.01,2\r\n", std::nullopt, true},
        {"text after the object", "{\"op\":\"mcm\"} x\r\n", std::nullopt, true},
        {"bad escape in a member read", "{\"op\":\"mcm\",\"clk\":\"a\\qb\"}\r\n", std::nullopt, true},
        {"blank line", "\r\n", std::nullopt, true},
        {"line feed only", "\n", std::nullopt, true},
        {"invalid utf-8", "{\"op\":\"mcm\",\"n\":\"a\xff" "b\"}\r\n",
         Passed{"{\"op\":\"mcm\",\"n\":\"a\xef\xbf\xbd" "b\"}\r\n", false}, true},
        {"huge line", huge, Passed{huge, false}, true},
    };
    // A line with no room after it for the parser's padding is read from a copy, to the same end.
    const auto without_padding = [this, &handler](const std::string& line) {
        // The third argument is the capacity; equal to the length, it says that no byte after the
        // line may be read.
        const LineAction action = handler.handle(simdjson::padded_string_view(line.data(), line.size(), line.size()), now);
        handler.settle();
        return action;
    };
    for (const bool padded : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (padded ? "" : ", without padding"));
            passed.clear();
            stream::safe_lock_global()->last_message_at.reset();
            EXPECT_EQ(padded ? handle(handler, c.line) : without_padding(c.line), LineAction::None);
            EXPECT_EQ(passed, c.passed ? std::vector<Passed>{*c.passed} : std::vector<Passed>{});
            EXPECT_EQ(last_message_at().has_value(), c.refreshes_silence);
        }
    }
}

TEST_F(LineHandling, KeepsClocksOnlyWhereASegmentEnds) {
    stream::StreamLineHandler handler(seams);
    stream::safe_lock_global()->reconnect_attempts = 5;
    // The start of a segmented change: initialClk and heartbeatMs are taken at once, but c1 is
    // not, as the segments after it have not arrived yet.
    handle(handler, R"({"op":"mcm","initialClk":"i1","clk":"c1","heartbeatMs":20000,"segmentType":"SEG_START"})" "\n");
    {
        // The block gives the lock back before the next lines are handled, as settle() writes to
        // the same state.
        auto global = stream::safe_lock_global();
        EXPECT_EQ(global->market_initial_clk, "i1");
        EXPECT_EQ(global->market_clk, std::nullopt);
        EXPECT_EQ(global->reconnect_attempts, 0u);
    }
    EXPECT_EQ(stream::SERVER_HEARTBEAT_MCM_MS.load(), 20000u);
    handle(handler, R"({"op":"mcm","clk":"c2","segmentType":"SEG_END","heartbeatMs":100})" "\n");
    // With no segmentType, o1 is kept at once. A segmentType that is not a string counts as an
    // end, so o2 then replaces it.
    handle(handler, R"({"op":"ocm","clk":"o1"})" "\n");
    handle(handler, R"({"op":"ocm","clk":"o2","segmentType":7})" "\n");
    auto global = stream::safe_lock_global();
    EXPECT_EQ(global->market_clk, "c2");
    EXPECT_EQ(global->order_clk, "o2");
    EXPECT_EQ(global->order_initial_clk, std::nullopt);
    EXPECT_EQ(stream::SERVER_HEARTBEAT_MCM_MS.load(), 20000u) << "heartbeatMs counts only beside initialClk";
}

TEST_F(LineHandling, HeartbeatAnswersMeasureTheRoundTripAndAreLoggedOnce) {
    stream::StreamLineHandler handler(seams);
    // The sending time is 100,000 - 35 = 99,965, so the answer at 100,000 gives 35 ms and sets the
    // sending time back to 0. The second answer finds no sending time and adds no log line.
    stream::HEARTBEAT_SENT_AT_MONO_MS.store(mono - 35);
    handle(handler, "{\"op\":\"status\",\"id\":4}\r\n");
    EXPECT_EQ(stream::LAST_HEARTBEAT_RTT_MS.load(), 35);
    EXPECT_EQ(stream::HEARTBEAT_SENT_AT_MONO_MS.load(), 0u);
    handle(handler, "{\"op\":\"status\",\"id\":4}\r\n");
    EXPECT_EQ(logged, std::vector<std::string>{"stream-heartbeat accepted=yes rttMs=35"});
    EXPECT_TRUE(passed.empty());
}

TEST_F(LineHandling, ErrorCodesCloseHoldOrResubscribe) {
    stream::StreamLineHandler handler(seams);
    {
        auto global = stream::safe_lock_global();
        // The token has spaces around it and the log shows authSsoidLen=5: the length of the
        // trimmed text, not the token.
        global->last_params = stream::SubscriptionParams{"k", " token ", "h", "443", "\"1.2\"", false, false};
        global->market_clk = "c";
        global->order_initial_clk = "o";
    }
    // The space and the equals sign in this id are logged as question marks, so the id cannot pass
    // for a further key=value pair. GLOBAL keeps it as received.
    handle(handler, R"({"op":"connection","connectionId":"002-1 forged=x"})" "\r\n");
    const auto error = [](const char* code) {
        return std::string(R"({"op":"status","id":1,"statusCode":"FAILURE","connectionClosed":true,"errorCode":")") + code +
               "\"}\r\n";
    };
    // Each code has its own answer: the first logs out and calls on_invalid_session, the second
    // asks for a retry after 60,000 ms, the third clears the clocks and resubscribes, and the last
    // is just logged and passed on.
    EXPECT_EQ(handle(handler, error("INVALID_SESSION_INFORMATION")), LineAction::Logout);
    EXPECT_EQ(invalid_sessions, 1);
    EXPECT_EQ(handle(handler, error("MAX_CONNECTION_LIMIT_EXCEEDED")), LineAction::RetryLater);
    EXPECT_EQ(handle(handler, error("INVALID_CLOCK")), LineAction::ResubscribeFromImages);
    EXPECT_EQ(handle(handler, error("TOO_MANY_REQUESTS")), LineAction::None);
    {
        auto global = stream::safe_lock_global();
        EXPECT_EQ(global->market_clk, std::nullopt);
        EXPECT_EQ(global->order_initial_clk, std::nullopt);
        EXPECT_EQ(global->connection_id, "002-1 forged=x");
    }
    // TOO_MANY_REQUESTS emits nothing, hence three events for four errors. The text after each
    // name is the payload as JSON, so a string has quotes and an empty payload is null.
    EXPECT_EQ(events, (std::vector<std::string>{"stream-logout \"INVALID_SESSION_INFORMATION\"",
                                                "stream-retry-later 60000", "stream-reconnecting null"}));
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0], "stream-connection connId=002-1?forged?x authSsoidLen=5");
    EXPECT_EQ(logged[1], "betfair-error code=INVALID_SESSION_INFORMATION connId=002-1?forged?x authSsoidLen=5");
    EXPECT_EQ(passed.size(), 5u);
    EXPECT_TRUE(passed.back().urgent);
}

TEST_F(LineHandling, ConfirmationPublishLatencyAndShutdown) {
    stream::StreamLineHandler handler(seams);
    handle(handler, R"({"op":"status","id":1,"statusCode":"SUCCESS","connectionClosed":false})" "\r\n");
    handle(handler, R"({"op":"mcm","pt":1700000000000})" "\r\n");
    EXPECT_EQ(events, std::vector<std::string>{"is-connected null"});
    // At arrival the latency is 1,700,000,001,000 - 1,700,000,000,000 = 1,000 ms. Two seconds
    // later the difference is 3,000, less the 2,000 passed since arrival on the monotonic clock,
    // again 1,000.
    EXPECT_EQ(stream::publish_latency_ms(1'700'000'001'000, now), 1000);
    EXPECT_EQ(stream::publish_latency_ms(1'700'000'003'000, now + std::chrono::milliseconds(2000)), 1000)
        << "the wall clock at the line's arrival, not when the latency is asked for";

    shutting_down = true;
    passed.clear();
    handle(handler, R"({"op":"mcm","clk":"late"})" "\r\n");
    EXPECT_TRUE(passed.empty());
    EXPECT_EQ(stream::safe_lock_global()->market_clk, "late") << "lines are still read while shutting down";
}

TEST_F(LineHandling, ApiStatusChangesAreLoggedAtMostEveryThirtySeconds) {
    stream::StreamLineHandler handler(seams);
    // With 0 as the last log time and mono at 100,000, the first status is due. The null at
    // 101,000 comes 1,000 ms later and is not logged; the 503 at 131,000 is 31,000 ms after the
    // first and is.
    stream::LAST_API_STATUS_LOG_AT_MCM.store(0);
    handle(handler, R"({"op":"mcm","status":503})" "\n");
    mono += 1000;
    handle(handler, R"({"op":"mcm","status":null})" "\n");
    mono += 30000;
    handle(handler, R"({"op":"mcm","status":503})" "\n");
    EXPECT_EQ(logged, (std::vector<std::string>{"stream-api-status sub=mcm status=503",
                                                "stream-api-status sub=mcm status=503"}));
    EXPECT_EQ(stream::LAST_API_STATUS_MCM.load(), 503);
}

// Every line of the recorded exchange data (each stream file, and the folder of single lines),
// handed over with CRLF as the stream sends it: how many lines pass, pass as urgent or drop, and
// a digest of each line's decision with the resume clocks it leaves. The figures were taken
// once with the classifier that parsed every whole line into a DOM.
TEST_F(LineHandling, RecordedLinesKeepTheirDecisionsAndClocks) {
    const std::filesystem::path fixtures = KELVARIN_EXCHANGE_FIXTURES;
    if (!std::filesystem::exists(fixtures / "streams")) GTEST_SKIP() << "no recorded exchange data in " << fixtures;
    struct Expected {
        std::vector<std::filesystem::path> files;
        int passed;
        int urgent;
        int dropped;
        // Covers each decision, the clocks after it and their order, so two lines with swapped
        // outcomes change it even where the counts agree.
        std::uint64_t digest;
    };
    std::vector<std::filesystem::path> single_lines;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "stream-lines")) single_lines.push_back(entry.path());
    // Directory order is unspecified, while the digest depends on the order of lines, and clocks
    // carry over from file to file within a set.
    std::sort(single_lines.begin(), single_lines.end());
    const std::vector<Expected> expected = {
        {{fixtures / "streams/1.177596575-orders.jsonl"}, 4, 0, 0, 678968429405355458ull},
        {{fixtures / "streams/1.181223995.jsonl"}, 21922, 0, 0, 12125201201858970957ull},
        {{fixtures / "streams/1.197931750.jsonl"}, 166, 0, 0, 15088320018175106259ull},
        {{fixtures / "streams/1.200806927.jsonl"}, 18529, 0, 0, 16631447105887867565ull},
        {single_lines, 9, 1, 1, 9823051511097023303ull},
    };
    // d for dropped stands unless the sink is called, so it is put back before each line.
    char decision = 'd';
    seams.sink = [&decision](std::string_view, bool urgent, stream::MonoInstant) { decision = urgent ? 'u' : 'p'; };
    for (const auto& file_set : expected) {
        SCOPED_TRACE(file_set.files.front().string());
        stream::safe_lock_global().state = stream::GlobalState{};
        stream::StreamLineHandler handler(seams);
        Expected seen{{}, 0, 0, 0, 0xcbf29ce484222325ull};
        const auto fold = [&seen](std::string_view text) {
            // FNV-1a in 64 bits: xor, then multiply, wrapping on overflow. The cast matters where
            // char is signed, as a byte of 0x80 or more would otherwise set all the upper bits
            // before the xor.
            for (const char byte : text) seen.digest = (seen.digest ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
        };
        for (const auto& path : file_set.files) {
            std::ifstream in(path, std::ios::binary);
            ASSERT_TRUE(in) << path;
            for (std::string line; std::getline(in, line);) {
                // A recorded CR is removed first, so that adding CRLF below does not double it.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.empty()) continue;
                decision = 'd';
                handle(handler, line + "\r\n");
                (decision == 'p' ? seen.passed : decision == 'u' ? seen.urgent : seen.dropped)++;
                fold(std::string(1, decision) + resume_clocks() + "\n");
            }
        }
        EXPECT_EQ(seen.passed, file_set.passed);
        EXPECT_EQ(seen.urgent, file_set.urgent);
        EXPECT_EQ(seen.dropped, file_set.dropped);
        EXPECT_EQ(seen.digest, file_set.digest);
    }
}

// The recorded streams as the reader hands them over, cut into lines a read of 8 KiB at a time
// and settled once a read: each line's decision is the one it gets handled alone, and after each
// read GLOBAL holds the clocks and arrival the read's last line left there handled alone.
TEST_F(LineHandling, RecordedStreamsReadByReadLeaveWhatTheirLinesDoOneByOne) {
    const std::filesystem::path fixtures = KELVARIN_EXCHANGE_FIXTURES;
    if (!std::filesystem::exists(fixtures / "streams")) GTEST_SKIP() << "no recorded exchange data in " << fixtures;
    char decision = 'd';
    seams.sink = [&decision](std::string_view, bool urgent, stream::MonoInstant) { decision = urgent ? 'u' : 'p'; };
    for (const char* name : {"1.177596575-orders.jsonl", "1.181223995.jsonl", "1.197931750.jsonl", "1.200806927.jsonl"}) {
        SCOPED_TRACE(name);
        std::ifstream in(fixtures / "streams" / name, std::ios::binary);
        ASSERT_TRUE(in);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) lines.push_back(line + "\r\n");
        }
        std::vector<char> decisions;
        std::vector<std::string> clocks;
        stream::safe_lock_global().state = stream::GlobalState{};
        {
            // First pass: each line alone, settled at once. Its decisions and clocks, by line
            // number, are what the second pass is held to.
            stream::StreamLineHandler alone(seams);
            for (const auto& line : lines) {
                decision = 'd';
                handle(alone, line);
                decisions.push_back(decision);
                clocks.push_back(resume_clocks());
            }
        }

        stream::safe_lock_global().state = stream::GlobalState{};
        // Not 0, so that the first read with a whole line has something to clear.
        stream::safe_lock_global()->reconnect_attempts = 3;
        std::string received;
        for (const auto& line : lines) received += line;
        stream::StreamLineHandler handler(seams);
        stream::LineSplitter splitter;
        std::size_t taken = 0;
        std::size_t fed = 0;
        // Each round takes the whole lines already received, settles them, then feeds more bytes.
        // Round 0 finds nothing to take, and the end is tested after taking, so the lines of the
        // last read are not missed.
        for (int read = 0;; ++read) {
            // A different time for each read shows which one last set last_message_at.
            const stream::MonoInstant arrived_at = now + std::chrono::milliseconds(read);
            const std::size_t before = taken;
            while (const auto line = splitter.next_line()) {
                ASSERT_LT(taken, lines.size());
                decision = 'd';
                handler.handle(*line, arrived_at);
                EXPECT_EQ(decision, decisions[taken]) << "line " << taken;
                ++taken;
            }
            handler.settle();
            // Rounds that finish no line, such as round 0, have nothing new to compare, and taken
            // - 1 would wrap at 0.
            if (taken > before) {
                EXPECT_EQ(resume_clocks(), clocks[taken - 1]) << "read " << read;
                EXPECT_EQ(last_message_at(), arrived_at) << "read " << read;
                EXPECT_EQ(stream::safe_lock_global()->reconnect_attempts, 0u);
            }
            if (fed == received.size()) break;
            const auto room = splitter.read_room();
            const std::size_t bytes = std::min(room.size(), received.size() - fed);
            std::copy_n(received.data() + fed, bytes, room.data());
            fed += bytes;
            splitter.received(bytes);
        }
        // The last line also ends in CRLF, so no line may remain in the splitter.
        EXPECT_EQ(taken, lines.size());
    }
}

// A read's lines reach GLOBAL at its end; a line with an error code first settles the lines
// before it, so that the error's clearing of the clocks comes after them.
TEST_F(LineHandling, ClocksWaitForTheReadsEndButNotPastAnError) {
    stream::StreamLineHandler handler(seams);
    const auto unsettled = [&handler, this](std::string line) {
        // The line's buffer is gone when this returns, so a later settle() has to work from what
        // the handler kept itself.
        line.reserve(line.size() + simdjson::SIMDJSON_PADDING);
        return handler.handle(simdjson::padded_string_view(line), now);
    };
    unsettled(R"({"op":"mcm","initialClk":"i1","clk":"c1"})" "\r\n");
    EXPECT_EQ(resume_clocks(), "-|-|-|-");
    EXPECT_EQ(last_message_at(), std::nullopt);
    handler.settle();
    EXPECT_EQ(resume_clocks(), "i1|c1|-|-");
    EXPECT_EQ(last_message_at(), now);

    // o1 is still waiting when the error comes. If it were written only at the end of the read, it
    // would come back after the clearing and be used to resume.
    unsettled(R"({"op":"ocm","clk":"o1"})" "\r\n");
    EXPECT_EQ(unsettled(R"({"op":"status","id":1,"errorCode":"INVALID_CLOCK"})" "\r\n"), LineAction::ResubscribeFromImages);
    EXPECT_EQ(resume_clocks(), "-|-|-|-") << "the clock before the error is cleared by it";
    // No settle() follows, yet c2 is already in GLOBAL: the error clears the clocks first, then
    // the line's own clock is written.
    unsettled(R"({"op":"mcm","clk":"c2","errorCode":"INVALID_CLOCK"})" "\r\n");
    EXPECT_EQ(resume_clocks(), "-|c2|-|-") << "a line's own clocks are kept after its error is answered";
}

}  // namespace
