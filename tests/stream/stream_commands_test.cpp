/*
 * Runs the stream commands against a fake supervisor and checks what they answer, send, log and
 * change in the global state. The commands answer through a callback; the fixture turns that into
 * a value a test can compare, and collects log lines in a vector. Global state and flags are
 * shared by the whole process, so the fixture resets them before and after each test. Where a
 * command depends on the last subscription, the test writes it into the global state itself.
 */
#include "stream/global_state.h"
#include "stream/stream_commands.h"
#include "stream/stream_flags.h"
#include "stream/scratch_dir.h"

#include "support/fake_supervisor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

using test_support::FakeSupervisor;

// A result flattened to a flag and a text, the value or the error, so that one comparison checks
// both.
struct Answer {
    bool ok;
    std::string text;
    bool operator==(const Answer&) const = default;
};

class StreamCommands : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        // Only the state behind the lock is replaced, and the lock is let go at the end of the
        // statement, so tests can take it again.
        stream::safe_lock_global().state = stream::GlobalState{};
        stream::STOP_REQUESTED.store(false);
        // Starts as wanted, which the test for logging a change relies on.
        stream::MAIN_STREAM_WANTED.store(true);
    }

    // The callback holds the promise by reference, so the promise must outlive it, and may be
    // called once only.
    stream::ReconcileDone into(std::promise<Answer>& promise) {
        return [&promise](util::Result<std::string> answer) {
            promise.set_value(answer ? Answer{true, *answer} : Answer{false, answer.error()});
        };
    }

    // Hands the command a callback, then blocks until it is called. A command that never answers
    // gives \"no answer\" after five seconds, so the test fails on the comparison and does not
    // hang.
    template <class Start>
    Answer await(Start start) {
        std::promise<Answer> promise;
        auto future = promise.get_future();
        start(into(promise));
        if (future.wait_for(5s) != std::future_status::ready) return {false, "no answer"};
        return future.get();
    }

    // Event and detail are joined by one space, which is the form the expected log lines are
    // written in.
    stream::LogLine log = [this](std::string_view event, std::string_view detail) {
        logged.push_back(std::string(event) + " " + std::string(detail));
    };
    std::vector<std::string> logged;
    FakeSupervisor supervisor;
};

// The market comes first here because the token has a default; the struct itself takes the token
// first.
stream::DirectSubscription direct(std::string market_id, std::string ssoid = "token") {
    return {std::move(ssoid), std::move(market_id), "key", false, "stream-api.betfair.com", "443", false};
}

TEST_F(StreamCommands, SubscribeMarketForcesOnlyANewMarketText) {
    const auto channel = supervisor.channel();
    auto subscribe = [&](std::string market) {
        return await([&](auto done) { stream::subscribe_market(direct(market), channel, log, done); });
    };
    // With no last subscription the market text counts as new, so this clock must be gone after
    // the call and the command forced.
    stream::safe_lock_global()->market_clk = "c";
    EXPECT_EQ(subscribe("1.5"), (Answer{true, "Subscribed."}));
    EXPECT_EQ(stream::safe_lock_global()->market_clk, std::nullopt);
    // The sent parameters are stored as the last subscription by hand, so the second call finds
    // the same market text: it is sent unforced and the clock stays.
    stream::safe_lock_global()->last_params = supervisor.sent.back();
    stream::safe_lock_global()->market_clk = "kept";
    EXPECT_EQ(subscribe("1.5"), (Answer{true, "Subscribed."}));
    EXPECT_EQ(supervisor.forced, (std::vector<bool>{true, false}));
    EXPECT_EQ(stream::safe_lock_global()->market_clk, "kept");
    EXPECT_EQ(supervisor.sent.back().market_ids, "1.5");
}

TEST_F(StreamCommands, SubscribeMarketRefusesABlankTokenAndForeignHosts) {
    const auto channel = supervisor.channel();
    EXPECT_EQ(await([&](auto done) { stream::subscribe_market(direct("1.5", " \t"), channel, log, done); }),
              (Answer{false, "empty session token"}));
    EXPECT_EQ(logged, std::vector<std::string>{"register-blocked cmd=subscribe_market reason=empty-ssoid"});
    // A good token this time, so only the host can be the reason for the refusal.
    auto elsewhere = direct("1.5");
    elsewhere.stream_url = "attacker.example";
    EXPECT_EQ(await([&](auto done) { stream::subscribe_market(elsewhere, channel, log, done); }),
              (Answer{false, "BLOCKED|stream host not allowed"}));
    // Neither refused call may have reached the supervisor.
    EXPECT_TRUE(supervisor.sent.empty());
}

TEST_F(StreamCommands, StopStreamAnswersAndWaits) {
    int raised = 0;
    const auto raise = [&] { ++raised; };
    // Once a started supervisor has been asked to stop, a missing reply still counts as success,
    // only worded as requested and not as done. The raise callback runs once whenever the
    // supervisor was started, even if it has since gone, and not at all when it never was.
    const struct {
        FakeSupervisor::Does does;
        bool started;
        Answer answer;
        int raised;
    } cases[] = {
        {FakeSupervisor::Does::Answers, true, {true, "Stream stopped."}, 1},
        {FakeSupervisor::Does::KeepsTheReply, true, {true, "Stream stop requested."}, 1},
        {FakeSupervisor::Does::DropsTheReply, true, {true, "Stream stop requested."}, 1},
        {FakeSupervisor::Does::IsGone, true, {false, "connection supervisor unavailable"}, 1},
        {FakeSupervisor::Does::Answers, false, {false, "connection supervisor not started"}, 0},
    };
    for (const auto& c : cases) {
        raised = 0;
        // One fake serves the whole table, so its behaviour is set before the channel for the case
        // is made.
        supervisor.does = c.does;
        const auto channel = supervisor.channel(c.started);
        EXPECT_EQ(await([&](auto done) { stream::stop_stream(channel, raise, done); }), c.answer);
        EXPECT_EQ(raised, c.raised);
    }
}

TEST_F(StreamCommands, RestartStreamNeedsAPriorSubscriptionWithMarkets) {
    const auto channel = supervisor.channel();
    auto restart = [&] { return await([&](auto done) { stream::restart_stream(channel, log, done); }); };
    EXPECT_EQ(restart(), (Answer{false, "no prior subscription to restart"}));
    // Parameters whose market text is only a space count as no subscription.
    stream::safe_lock_global()->last_params = stream::SubscriptionParams{"k", "t", "h", "443", " ", false, false};
    EXPECT_EQ(restart(), (Answer{false, "no prior subscription to restart"}));
    stream::safe_lock_global()->last_params->market_ids = "\"1.5\"";
    EXPECT_EQ(restart(), (Answer{true, "Subscribed."}));
    // A restart sends the last subscription without force, and the two refusals before it sent
    // nothing.
    EXPECT_EQ(supervisor.forced, std::vector<bool>{false});
    // One line for three calls: a refused restart logs nothing.
    EXPECT_EQ(logged, std::vector<std::string>{"restart-stream via=js"});
}

TEST_F(StreamCommands, ReimageClearsTheClocksAndForcesTheLastSubscription) {
    const auto channel = supervisor.channel();
    stream::safe_lock_global()->order_clk = "o";
    // Without a last subscription there is nothing to send, but the clocks are cleared all the
    // same, and nothing is logged, as the single line expected at the end shows.
    stream::reimage_after_unmute("1_5:::marketView", channel, log);
    EXPECT_EQ(stream::safe_lock_global()->order_clk, std::nullopt);
    EXPECT_TRUE(supervisor.sent.empty());

    stream::safe_lock_global()->last_params = stream::SubscriptionParams{"k", "t", "h", "443", "\"1.5\"", false, false};
    // The line feed at the end of the window label must not reach the log.
    stream::reimage_after_unmute("1_5:::marketView\n", channel, log);
    EXPECT_EQ(supervisor.forced, std::vector<bool>{true});
    EXPECT_EQ(logged, std::vector<std::string>{"reimage reason=close-refused win=1_5:::marketView"});
}

TEST_F(StreamCommands, MainStreamWantedLogsOnlyAChange) {
    // The flag is already true after the reset, so this call changes nothing and logs nothing; of
    // the four calls only the second and the last do.
    stream::set_main_stream_wanted(true, log);
    stream::set_main_stream_wanted(false, log);
    stream::set_main_stream_wanted(false, log);
    stream::set_main_stream_wanted(true, log);
    EXPECT_EQ(logged, (std::vector<std::string>{"main-stream wanted=false", "main-stream wanted=true"}));
    EXPECT_TRUE(stream::MAIN_STREAM_WANTED.load());
}

TEST_F(StreamCommands, PrintFileAppendsOneRecordPerCall) {
    stream_test::ScratchDir desktop;
    stream::print_to_steam_file(desktop.root(), "first");
    stream::print_to_steam_file(desktop.root(), "{\"op\":\"mcm\"}");
    // Neither a missing desktop folder nor a path that doesn't exist may throw or add to the file;
    // both records are simply lost.
    stream::print_to_steam_file(std::nullopt, "nowhere");
    stream::print_to_steam_file(desktop.root() / "missing", "lost");
    std::ifstream file(desktop.root() / "streamData.txt");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // One line feed after each record, the last included, and the second call appends to what the
    // first wrote.
    EXPECT_EQ(text, "first\n{\"op\":\"mcm\"}\n");
}

}  // namespace
