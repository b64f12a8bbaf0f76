/*
 * Tests when the native side takes over the session keep-alive from a silent web UI, and what it
 * sends and records when it does. The tick reads shared state through with_state, decides from the
 * simulated clocks and hands the recipe to start_send, which here just stores it. A test therefore
 * reports the outcome itself through finish, or leaves the claim open to see it expire. Further
 * tests cover the URL check and the outcome text, and one sends a real request to a fake exchange.
 */
#include "session/keepalive_send.h"
#include "session/keepalive_state.h"
#include "session/keepalive_tick.h"

#include "fake_exchange/fake_exchange.h"
#include "support/fake_exchange_roots.h"

#include <gtest/gtest.h>

namespace session::keepalive_native {
namespace {

using namespace std::chrono_literals;

const Recipe kRecipe{"https://identitysso.betfair.com/api/keepAlive",
                     {{"X-Application", "app"}, {"X-Authentication", "session"}, {"Accept", "application/json"}}};

// Simulated clocks the tick reads; both move together unless a test moves one.
class KeepAliveTick : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is shared by the whole process, so it is cleared before and after a test;
        // otherwise an armed recipe or a failure count would leak into the next one.
        with_state([](KeepAliveState& state) { state = {}; });
        seams.clocks = [this] { return now; };
        seams.log = [this](std::string_view event, std::string_view detail) {
            lines.push_back(std::string(event) + " " + std::string(detail));
        };
        seams.start_send = [this](Recipe recipe) { sent.push_back(std::move(recipe)); };
    }
    void TearDown() override { with_state([](KeepAliveState& state) { state = {}; }); }

    void pass(std::chrono::milliseconds duration) {
        now.mono += duration;
        now.wall += duration;
    }
    // Ticks every 2 s until `duration` has passed.
    void tick_through(std::chrono::milliseconds duration) {
        // Time moves before the tick, so the last tick happens exactly at the end of the duration:
        // 898 s is 449 ticks, the last at 898 s. An odd number of seconds would run past its end.
        for (auto passed = 0ms; passed < duration; passed += 2s) {
            pass(2s);
            keepalive_on_supervisor_tick(seams);
        }
    }
    void arm_now() {
        with_state([&](KeepAliveState& state) { arm(state, kRecipe, now); });
    }
    // Takes the place of the report a real send would make. Calling it again without another send
    // raises the failure count further.
    void finish(bool succeeded) {
        with_state([&](KeepAliveState& state) { record_native_outcome(state, succeeded); });
    }

    KeepAliveClocks now{stream::MonoInstant{} + 1000h, WallInstant{} + 1000h};
    KeepAliveTickSeams seams;
    std::vector<std::string> lines;
    std::vector<Recipe> sent;
};

TEST_F(KeepAliveTick, NineHundredSecondsOfSilenceSendsTheArmedRequestOnce) {
    // Arming starts the period of silence, so the limit is counted from here.
    arm_now();
    tick_through(898s);
    EXPECT_TRUE(sent.empty());
    tick_through(2s);
    ASSERT_EQ(sent, std::vector{kRecipe});
    EXPECT_EQ(lines, std::vector<std::string>{"keepalive-takeover reason=renderer-silent monoMs=900000 wallMs=900000"});
    // The send at 900 s left its claim open, and 58 s later that claim still blocks another.
    tick_through(58s);
    EXPECT_EQ(sent.size(), 1u) << "one request in flight at a time";
}

// After a success the native side waits 480 s. One to three failures shorten that to 60 s, and
// from the fourth on it goes back to 480 s, so a lasting outage is not met with a request every
// minute.
TEST_F(KeepAliveTick, TheNextTakeOverWaitsByTheFailureCount) {
    const struct {
        int failures_before;
        std::chrono::seconds next;
    } cases[] = {{0, 480s}, {1, 60s}, {2, 60s}, {3, 60s}, {4, 480s}, {9, 480s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures_before);
        with_state([](KeepAliveState& state) { state = {}; });
        sent.clear();
        arm_now();
        tick_through(900s);
        ASSERT_EQ(sent.size(), 1u);
        // The failures are reported in a row for one send, which raises the count without
        // simulating several take-overs.
        for (int i = 0; i < c.failures_before; ++i) finish(false);
        if (c.failures_before == 0) finish(true);
        // Stops one tick short of the limit, so the next tick alone has to cause the send.
        tick_through(c.next - 2s);
        EXPECT_EQ(sent.size(), 1u);
        tick_through(2s);
        EXPECT_EQ(sent.size(), 2u);
    }
    // With a false first argument the failure count has no effect: two failures give 900 s here,
    // although after a take-over the table above expects 60 s for them.
    EXPECT_EQ(takeover_threshold_ms(false, 2), 900'000u);
    EXPECT_EQ(takeover_threshold_ms(true, 255), 480'000u);
}

// One failure is written into the state directly, which leaves the claim in place while setting
// the next wait to 60 s. With no failures the wait would be 480 s, and the expiry of the claim
// would not show at this point.
TEST_F(KeepAliveTick, AStaleClaimIsClearedAfterSixtySeconds) {
    arm_now();
    tick_through(900s);
    ASSERT_EQ(sent.size(), 1u);
    // The request never reports back; a minute later the claim no longer holds.
    with_state([](KeepAliveState& state) { state.native_failures = 1; });
    tick_through(58s);
    EXPECT_EQ(sent.size(), 1u);
    tick_through(2s);
    EXPECT_EQ(sent.size(), 2u);
}

// A jump of the wall clock, as after a sleep, passes the 900 s limit at once, but the monotonic
// clock must also have moved 60 s. The log shows both: 60 s monotonic, and 3600 + 60 = 3660 s of
// wall time.
TEST_F(KeepAliveTick, AWallClockJumpWaitsForAMinuteOfRealTime) {
    arm_now();
    now.wall += 1h;
    tick_through(58s);
    EXPECT_TRUE(sent.empty());
    tick_through(2s);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(lines.back(), "keepalive-takeover reason=renderer-silent monoMs=60000 wallMs=3660000");
}

TEST_F(KeepAliveTick, DisarmedNothingIsSentUntilArmedAgain) {
    arm_now();
    disarm();
    tick_through(2000s);
    EXPECT_TRUE(sent.empty());
    // Arming starts a new period of silence: the 2000 s spent disarmed do not count, and the full
    // 900 s must pass again.
    arm_now();
    tick_through(898s);
    EXPECT_TRUE(sent.empty());
    tick_through(2s);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(KeepAliveTick, ClaimsAndArmsKeepTheWebUiInCharge) {
    // Dereferencing the temporary pointer gives claim a state it can modify, which lives until the
    // end of the expression.
    EXPECT_TRUE(claim(*std::make_unique<KeepAliveState>(), 0, now)) << "nothing recorded yet";
    KeepAliveState state;
    arm(state, kRecipe, now);
    const auto at = [&](std::chrono::seconds later) {
        return KeepAliveClocks{now.mono + later, now.wall + later};
    };
    // The requested gap of 1000 ms is raised to 60 s, so 30 s is too early. The refusal does not
    // move the mark, or the claim at 61 s would fail too.
    EXPECT_FALSE(claim(state, 1000, at(30s))) << "a gap below a minute counts as a minute";
    EXPECT_TRUE(claim(state, 1000, at(61s)));
    // The claim granted at 61 s is the new mark, and just one second has passed since.
    EXPECT_FALSE(claim(state, 1000, at(62s)));
    state.native_active = true;
    state.native_failures = 3;
    // 139 s since the last claim exceeds the requested 120 s. A granted claim puts the web UI back
    // in charge: the native side is no longer active and its failures are forgotten, but the
    // recipe stays for a later take-over.
    EXPECT_TRUE(claim(state, 120000, at(200s)));
    EXPECT_FALSE(state.native_active);
    EXPECT_EQ(state.native_failures, 0);
    EXPECT_EQ(state.recipe, kRecipe);
}

// The path is compared exactly, including case and a trailing slash, while an explicit port 443, a
// query and a fragment are ignored. The host must match as a whole, so a name that merely ends in
// the right text is refused.
TEST(KeepAliveUrl, OnlyTheKeepAlivePathOnASingleSignOnHost) {
    const struct {
        std::string url;
        bool allowed;
    } cases[] = {
        {"https://identitysso.betfair.com/api/keepAlive", true},
        {"https://identitysso.betfair.es:443/api/keepAlive?x=1#y", true},
        {"http://identitysso.betfair.com/api/keepAlive", false},
        {"https://identitysso.betfair.com/api/keepAlive/", false},
        {"https://identitysso.betfair.com/api/keepalive", false},
        {"https://evilidentitysso.betfair.com/api/keepAlive", false},
        {"https://x.identitysso.betfair.com/api/keepAlive", false},
        {"https://www.betfair.com/api/keepAlive", false},
        {"keepAlive", false},
    };
    for (const auto& c : cases) EXPECT_EQ(keepalive_url_allowed(c.url), c.allowed) << c.url;
}

// The status word is given when the body is JSON with a string status. A number such as 7 or a
// body that is not JSON gives "unparsed", a body that could not be read gives "unread", and a
// request without an answer says so with its error text.
TEST(KeepAliveOutcome, EveryAnswerIsASuccessWithItsStatusWord) {
    const struct {
        util::Result<KeepAliveAnswer> outcome;
        std::string detail;
    } cases[] = {
        {KeepAliveAnswer{200, R"({"status":"FAIL","error":"NO_SESSION"})"}, "reason=takeover http=200 status=FAIL"},
        {KeepAliveAnswer{200, "<html>"}, "reason=takeover http=200 status=unparsed"},
        {KeepAliveAnswer{500, R"({"status":7})"}, "reason=takeover http=500 status=unparsed"},
        {KeepAliveAnswer{502, std::nullopt}, "reason=takeover http=502 status=unread"},
        {util::err("Couldn't connect to server: Connection refused"),
         "reason=takeover reached=no err=Couldn't connect to server: Connection refused"},
    };
    for (const auto& c : cases) EXPECT_EQ(keepalive_outcome_detail(c.outcome), c.detail);
}

TEST(NativeKeepAlive, PostsTheRecipeAndRecordsTheOutcome) {
    fake_exchange::Scenario scenario;
    scenario.lifetime = 30s;
    auto fake = fake_exchange::FakeExchange::start(scenario);
    ASSERT_TRUE(fake.ok());
    KeepAliveClientSettings settings;
    settings.connect_timeout = 2s;
    settings.request_timeout = 5s;
    settings.roots = test_support::fake_exchange_roots(**fake);
    auto client = KeepAliveClient::create(settings);
    ASSERT_TRUE(client.ok());
    const Recipe recipe{"https://127.0.0.1:" + std::to_string((*fake)->https_port()) + "/api/keepAlive",
                        {{"X-Application", "fake-app-key"}, {"X-Authentication", "fake-session-token"}}};
    std::vector<std::string> lines;
    const auto log = [&](std::string_view event, std::string_view detail) {
        lines.push_back(std::string(event) + " " + std::string(detail));
    };
    // Starts from an open claim and two failures, so the checks below can see that a success
    // clears both.
    with_state([](KeepAliveState& state) { state = {}; state.claim_at = stream::MonoClock::now(); state.native_failures = 2; });

    send_native_keepalive_with(client->get(), recipe, log);
    EXPECT_EQ(lines, std::vector<std::string>{"keepalive-native reason=takeover http=200 status=SUCCESS"});
    const auto requests = (*fake)->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_TRUE(requests[0].body.empty());
    EXPECT_NE(std::find(requests[0].headers.begin(), requests[0].headers.end(),
                        std::pair<std::string, std::string>{"X-Authentication", "fake-session-token"}),
              requests[0].headers.end());
    with_state([](KeepAliveState& state) {
        EXPECT_FALSE(state.claim_at);
        EXPECT_EQ(state.native_failures, 0);
    });

    (*fake)->stop();
    // With the exchange stopped, the same call takes the failure path. The count goes from 0, left
    // by the success, to 1.
    send_native_keepalive_with(client->get(), recipe, log);
    EXPECT_TRUE(lines.back().starts_with("keepalive-native reason=takeover reached=no err=")) << lines.back();
    // No fixture cleans up after this test, so it resets the shared state itself.
    with_state([](KeepAliveState& state) { EXPECT_EQ(state.native_failures, 1); state = {}; });
}

}  // namespace
}  // namespace session::keepalive_native
