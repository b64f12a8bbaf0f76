/*
 * Checks what happens when a window registers its markets, from the first refusals to the request
 * sent to the supervisor. An accepted registration is recorded, merged with those of the other
 * windows and passed to the reconcile seam, which the fixture answers on the spot. Registrations,
 * the global state and the flags belong to the process, so the fixture resets them before and
 * after each test. The last test takes the real command path, where the answer comes back through
 * the GLib main loop.
 */
#include "core/shutdown_flags.h"
#include "stream/commands.h"
#include "stream/global_state.h"
#include "stream/market_subscriptions.h"
#include "stream/stream_endpoint.h"
#include "stream/register_window_markets_command.h"
#include "stream/stream_flags.h"
#include "stream/window_registrations.h"
#include "windows/lifecycle.h"

#include "shell/ui_thread.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

struct Reconciled {
    stream::SubscriptionParams params;
    bool force;
};

// Registrations with a supervisor stand-in that keeps what it is sent as the supervisor
// would (last_params) and answers as told. The process-wide state is reset around each test.
class Registrations : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    // Closing marks are not touched here; a test that sets one has to see to its removal.
    static void reset() {
        stream::lock_market_subscriptions()->clear();
        stream::safe_lock_global().state = stream::GlobalState{};
        core::APP_CLOSE_CONFIRMED.store(false);
        core::APP_IS_SHUTTING_DOWN.store(false);
        stream::STOP_REQUESTED.store(false);
    }

    // The functions hold the fixture's address and may be called only while the test is running.
    stream::RegistrationSeams seams() {
        return {
            .log = [this](std::string_view event,
                          std::string_view detail) { logged.push_back(std::string(event) + " " + std::string(detail)); },
            .announce_capped = [this](const std::vector<std::string>& capped) { announced.push_back(capped); },
            .reconcile =
                [this](stream::SubscriptionParams params, bool force, stream::ReconcileDone done) {
                    // Copied before the parameters are moved into the list below. The lock ends
                    // with this statement, so it is not held while the answer runs, and the next
                    // registration finds what was last sent.
                    stream::safe_lock_global()->last_params = params;
                    reconciled.push_back({std::move(params), force});
                    done(supervisor_answer);
                },
        };
    }

    static stream::WindowRegistration registration(std::string caller, std::vector<std::string> ids,
                                                   std::string label = "") {
        stream::WindowRegistration r;
        // Has to come before the next statement, which moves the caller away. An empty label means
        // that the window registers itself.
        r.window_label = label.empty() ? caller : label;
        r.caller = std::move(caller);
        r.market_ids = std::move(ids);
        r.app_key = "app-key";
        r.ssoid = "token";
        r.stream_url = std::string(stream::kStreamHosts[0]);
        r.stream_port = "443";
        return r;
    }

    // Relies on the answer being given before register_window_markets returns, as the reconcile
    // seam above does. If no answer came, the caller sees an error with its own text instead of an
    // empty optional.
    util::Result<std::string> call(const stream::WindowRegistration& r) {
        std::optional<util::Result<std::string>> answer;
        stream::register_window_markets(r, seams(), [&](util::Result<std::string> a) { answer.emplace(std::move(a)); });
        return answer.value_or(util::err("no answer"));
    }

    static void set_clocks() {
        auto global = stream::safe_lock_global();
        global->market_initial_clk = "mi";
        global->market_clk = "m";
        global->order_initial_clk = "oi";
        global->order_clk = "o";
    }

    // One clock that is left is enough to make this false.
    static bool clocks_cleared() {
        auto global = stream::safe_lock_global();
        return !global->market_initial_clk && !global->market_clk && !global->order_initial_clk && !global->order_clk;
    }

    // On success this text does not reach the caller, who gets the registration's own sentence; an
    // error is passed on as it is.
    util::Result<std::string> supervisor_answer = std::string("Subscribed.");
    std::vector<std::string> logged;
    std::vector<std::vector<std::string>> announced;
    std::vector<Reconciled> reconciled;
};

TEST_F(Registrations, RefusalsChangeNothing) {
    auto other_host = registration("main", {"1.2"});
    other_host.stream_url = "stream-api.example.com";
    auto other_port = registration("main", {"1.2"});
    other_port.stream_port = "8443";
    auto padded_host = registration("main", {"1.2"});
    padded_host.stream_url += " ";
    auto blank_token = registration("main", {"1.2"});
    blank_token.ssoid = " \t";
    const struct {
        const char* name;
        stream::WindowRegistration r;
        // One bad id refuses the whole list, even next to a valid one. The host has to match
        // exactly, so a single trailing space is refused too.
        std::string refusal;
    } cases[] = {
        {"untrusted caller", registration("radar-7", {"1.2"}), "BLOCKED|command not available to this window"},
        {"another host", other_host, "BLOCKED|stream host not allowed"},
        {"another port", other_port, "BLOCKED|stream host not allowed"},
        {"host not exactly", padded_host, "BLOCKED|stream host not allowed"},
        {"another window's label", registration("1_2:::marketView", {"1.2"}, "1_3:::marketView"),
         std::string(stream::kNotOwnWindow)},
        {"not a market id", registration("main", {"1.2", "1.2\"],\"x\":[\""}), std::string(stream::kInvalidMarketId)},
        {"blank token", blank_token, "empty session token"},
    };
    // An accepted registration clears the stop flag and the closing mark. Both are set here to
    // show that a refusal leaves them alone.
    stream::STOP_REQUESTED.store(true);
    windows::mark_window_closing("main");
    for (const auto& c : cases) {
        const auto answer = call(c.r);
        ASSERT_FALSE(answer.ok()) << c.name;
        EXPECT_EQ(answer.error(), c.refusal) << c.name;
    }
    // Of all these refusals only the blank token is logged.
    EXPECT_EQ(logged, std::vector<std::string>{"register-blocked cmd=register window=main reason=empty-ssoid"});
    EXPECT_TRUE(stream::lock_market_subscriptions()->empty());
    EXPECT_TRUE(reconciled.empty());
    EXPECT_TRUE(stream::STOP_REQUESTED.load());
    // Returns true only if the mark was still there, and removes it for the tests that follow.
    EXPECT_TRUE(windows::unmark_window_closing("main"));
}

TEST_F(Registrations, AfterTheCloseIsConfirmedTheAppIsQuitting) {
    core::APP_CLOSE_CONFIRMED.store(true);
    // This is a normal answer and not an error, though nothing is recorded or sent.
    EXPECT_EQ(call(registration("main", {"1.2"})).value(), "app is quitting");
    EXPECT_TRUE(stream::lock_market_subscriptions()->empty());
    EXPECT_TRUE(reconciled.empty());
}

TEST_F(Registrations, TheMergeIsSentAndForcedOnlyWhenItOrAWindowIsNew) {
    // The flags and the mark are set as if a shutdown and a close were under way; the checks at
    // the end show that registering took them back.
    core::APP_IS_SHUTTING_DOWN.store(true);
    stream::STOP_REQUESTED.store(true);
    windows::mark_window_closing("1_2:::marketView");
    const struct {
        const char* name;
        stream::WindowRegistration r;
        std::string joined;
        bool force;
        // The steps build on each other. The repeated list changes neither the merge nor the set
        // of windows, so it is not forced; the newcomer with 1.1 leaves the merge as it was but is
        // forced for being new. When the second window leaves, 1.2 goes because no other window
        // holds it, while 1.1 stays with main and the newcomer. A blank token is accepted there
        // since the list is empty.
        std::string answer;
    } steps[] = {
        {"main first", registration("main", {"1.3", "1.1", "1.3"}), "\"1.1\",\"1.3\"", true,
         "Registered window 'main' with 2 markets in union."},
        {"a window adds one", registration("1_2:::marketView", {"1.2", "1.1"}), "\"1.1\",\"1.2\",\"1.3\"", true,
         "Registered window '1_2:::marketView' with 3 markets in union."},
        {"the same list again", registration("1_2:::marketView", {"1.1", "1.2"}), "\"1.1\",\"1.2\",\"1.3\"", false,
         "Registered window '1_2:::marketView' with 3 markets in union."},
        {"a newcomer with a kept id", registration("1_1:::marketView", {"1.1"}), "\"1.1\",\"1.2\",\"1.3\"", true,
         "Registered window '1_1:::marketView' with 3 markets in union."},
        {"main for another window", registration("main", {"1.10"}, "1_10:::marketView"),
         "\"1.1\",\"1.10\",\"1.2\",\"1.3\"", true, "Registered window '1_10:::marketView' with 4 markets in union."},
        {"an empty list with a blank token leaves", [] {
             auto r = registration("1_2:::marketView", {});
             r.ssoid = "";
             return r;
         }(),
         "\"1.1\",\"1.10\",\"1.3\"", true, "Registered window '1_2:::marketView' with 3 markets in union."},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Set again for each step, so that the check below speaks of this step alone: the clocks
        // go exactly when the request is forced.
        set_clocks();
        const auto answer = call(step.r);
        ASSERT_TRUE(answer.ok()) << answer.error();
        EXPECT_EQ(*answer, step.answer);
        ASSERT_FALSE(reconciled.empty());
        EXPECT_EQ(reconciled.back().params.market_ids, step.joined);
        EXPECT_EQ(reconciled.back().force, step.force);
        EXPECT_EQ(clocks_cleared(), step.force);
    }
    // The first request, made from 1.3, 1.1 and 1.3, names each id once and in order.
    EXPECT_EQ(reconciled.front().params,
              (stream::SubscriptionParams{"app-key", "token", std::string(stream::kStreamHosts[0]), "443",
                                          "\"1.1\",\"1.3\"", false, false}));
    EXPECT_FALSE(core::APP_IS_SHUTTING_DOWN.load() || stream::STOP_REQUESTED.load());
    EXPECT_FALSE(windows::is_window_closing("1_2:::marketView"));
    EXPECT_TRUE(announced.empty());
}

TEST_F(Registrations, TheCappedListIsAnnouncedWhenItChanges) {
    std::vector<std::string> ids;
    // Makes 51 ids, 1.100 to 1.150, which is one more than the cap of fifty, so 1.150 is left out.
    for (int n = 100; n < 151; ++n) ids.push_back("1." + std::to_string(n));
    ASSERT_TRUE(call(registration("main", ids)).ok());
    ids.pop_back();
    ASSERT_TRUE(call(registration("main", ids)).ok());
    ASSERT_TRUE(call(registration("main", ids)).ok());
    // The second call drops 1.150 and announces an empty list, which tells that nothing is capped
    // any more. The third changes nothing and is not announced.
    EXPECT_EQ(announced, (std::vector<std::vector<std::string>>{{"1.150"}, {}}));
    EXPECT_TRUE(stream::safe_lock_global()->capped_markets.empty());
}

TEST_F(Registrations, TheSupervisorsFailureIsTheAnswerAndTheRegistrationStays) {
    supervisor_answer = util::err("connect failed, retrying in background: connect timed out after 10000ms");
    const auto answer = call(registration("main", {"1.2"}));
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), "connect failed, retrying in background: connect timed out after 10000ms");
    // The error does not undo the registration, so the window's ids remain part of the union.
    EXPECT_TRUE(stream::lock_market_subscriptions()->contains("main"));
}

}  // namespace

namespace {

// The command as windows call it, through the dispatcher, before any supervisor exists.
TEST(RegisterWindowMarketsCommand, WithoutASupervisorSaysSo) {
    // The expected answer exists only while no sender is set, and the sender belongs to the
    // process.
    if (stream::has_command_sender()) GTEST_SKIP() << "a supervisor channel was set earlier in this process";
    class NoWindows : public shell::WindowEvents {
    public:
        std::vector<std::string> open_window_labels() const override { return {}; }
        void emit_now(const std::string*, const std::string*, const std::string&, const shell::Json&) override {}
    } windows;
    // Makes this thread the one that replies are delivered on, so the loop below can run them
    // itself.
    shell::adopt_ui_thread();
    std::optional<std::string> answer;
    shell::Reply reply([&answer](shell::ReplyKind, std::string body) { answer = std::move(body); });
    stream::register_window_markets_command(
        {windows, "main",
         {{"windowLabel", "main"}, {"marketIds", {"1.2"}}, {"appKey", "k"}, {"ssoid", "t"},
          {"streamUrl", std::string(stream::kStreamHosts[1])}, {"streamPort", "443"}}},
        reply);
    // Answers reach pages on the UI thread, which this test is.
    for (int i = 0; i < 5000 && !answer; ++i) {
        // FALSE keeps the call from blocking when nothing is due. The loop therefore ends after
        // 5000 rounds of at least 1 ms, and an answer that never came fails the comparison instead
        // of hanging the test.
        g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(answer, "connection supervisor not started");
    // This test has no fixture to reset the process-wide state, so it does so itself.
    stream::lock_market_subscriptions()->clear();
    stream::safe_lock_global().state = stream::GlobalState{};
}

}  // namespace
