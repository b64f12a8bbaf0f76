/*
 * Tests the runner chart command, from the text of its query up to a full fetch from a fake
 * exchange over HTTPS. Two plain tests check how arguments become a request target. The fixture
 * tests start the server, run the command, and pump the GLib main loop until the reply arrives,
 * then compare the reply with the requests the server recorded. The rules differ from those of the
 * JSON fetch: any failure is tried once more, the body is handed back as text without being
 * parsed, and error texts carry no attempt number.
 */
#include "charts/runner_chart_command.h"
#include "fake_exchange/fake_exchange.h"
#include "shell/ui_thread.h"
#include "support/fake_exchange_roots.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace charts {
namespace {

using namespace std::chrono_literals;
using fake_exchange::FaultRule;
using shell::Json;

struct Answer {
    bool ok = false;
    std::string body;
};

// The second point has no volume, so the comparison also shows that an absent field stays absent
// on the way through.
const Json kPoints = Json::array({{{"timestamp", 1700000000000}, {"value", 2.5}, {"volume", 10}},
                                  {{"timestamp", 1700000060000}, {"value", 2.4}}});

// The path prefix ties the fault to chart requests. As elsewhere in these tests, a times of -1 is
// used where both attempts must fail.
FaultRule chart_fault(int status, std::string body, int times) {
    FaultRule rule;
    rule.path_prefix = "/loadRunnerChart";
    rule.status = status;
    rule.body = std::move(body);
    rule.times = times;
    return rule;
}

class RunnerChart : public ::testing::Test {
protected:
    void start(std::vector<FaultRule> faults = {}) {
        fake_exchange::Scenario scenario;
        scenario.lifetime = 30s;
        scenario.markets = {fake_exchange::sample_market()};
        // The market and selection match kRunner, so the default arguments find this chart.
        scenario.sports_data = {
            {"runnerCharts", Json::array({{{"marketId", "1.200806927"}, {"selectionId", "47972"}, {"points", kPoints}}})}};
        scenario.faults = std::move(faults);
        auto started = fake_exchange::FakeExchange::start(std::move(scenario));
        ASSERT_TRUE(started.ok()) << (started.ok() ? "" : started.error());
        fake = std::move(*started);
        settings.origin = "https://127.0.0.1:" + std::to_string(fake->https_port());
        settings.roots = std::make_shared<const net::RootCertificates>(test_support::fake_exchange_roots(*fake));
    }

    // The command returns before its answer is there, so this helper keeps the main loop turning
    // until the reply has filled the optional or 20 s have passed.
    Answer fetch(const Json& args) {
        shell::adopt_ui_thread();
        std::optional<Answer> answer;
        shell::Reply reply([&](shell::ReplyKind kind, std::string body) {
            // Every reply kind except Error counts as success.
            answer = Answer{kind != shell::ReplyKind::Error, std::move(body)};
        });
        fetch_runner_chart(args, reply, settings);
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            // FALSE keeps the call from blocking when nothing is pending; otherwise a reply that
            // never came would also keep the deadline from being checked. The short sleep stops
            // the loop from using a full core.
            g_main_context_iteration(nullptr, FALSE);
            std::this_thread::sleep_for(200us);
        }
        return answer.value_or(Answer{false, "no answer"});
    }

    std::unique_ptr<fake_exchange::FakeExchange> fake;
    ChartFetchSettings settings;
};

const Json kRunner = {{"marketId", "1.200806927"}, {"selectionId", "47972"}};

TEST(RunnerChartQuery, HandicapsAreWrittenAsTheirShortestDecimal) {
    // Negative zero compares equal to zero but is commonly printed as "-0", hence its own row.
    // Whole numbers lose their decimal point: 1.0 gives "1".
    const std::pair<double, const char*> cases[] = {{0.0, "0"}, {-0.0, "0"}, {1.0, "1"}, {-0.5, "-0.5"}, {2.25, "2.25"},
                                                    {-1.75, "-1.75"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(handicap_text(value), text) << value;
}

TEST(RunnerChartQuery, AbsentOrNullOptionsGiveHandicapZeroAndFiveHundredPoints) {
    Json with_nulls = kRunner;
    with_nulls["handicap"] = nullptr;
    with_nulls["maxPoints"] = nullptr;
    // A key that is missing and a key set to null must lead to the same target.
    for (const Json& args : {kRunner, with_nulls}) {
        EXPECT_EQ(runner_chart_target(runner_chart_query(args)),
                  "/loadRunnerChart?marketId=1.200806927&selectionId=47972&handicap=0&maxPoints=500&logaritmic=false&alt=json");
    }
}

TEST_F(RunnerChart, TheGetCarriesTheQueryInOrderAndOnlyTheAgentAndAcceptHeaders) {
    start();
    Json args = kRunner;
    args["handicap"] = -0.5;
    args["maxPoints"] = 1000;
    const auto answer = fetch(args);
    ASSERT_TRUE(answer.ok) << answer.body;
    // The body comes back as one text value, unparsed.
    EXPECT_EQ(Json::parse(Json::parse(answer.body).get<std::string>()), Json({{"points", kPoints}}));
    const auto requests = fake->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target,
              "/loadRunnerChart?marketId=1.200806927&selectionId=47972&handicap=-0.5&maxPoints=1000&logaritmic=false&alt=json");
    std::vector<std::pair<std::string, std::string>> headers(requests[0].headers.begin(), requests[0].headers.end());
    // With the size fixed at three, the checks by position below leave no room for another header.
    // For Host only the name is compared, as its value depends on the server's port.
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0].first, "Host");
    EXPECT_EQ(headers[1], (std::pair<std::string, std::string>{"User-Agent", "SOFTWARE/KELVARIN;KELVARIN"}));
    EXPECT_EQ(headers[2], (std::pair<std::string, std::string>{"Accept", "application/json"}));
}

TEST_F(RunnerChart, EveryFailureIsTriedOnceMoreFourHundredMillisecondsLater) {
    struct Case {
        const char* name;
        std::vector<FaultRule> faults;
        bool ok;
        // The full failure text, or for a success the expected body. An empty string on a success
        // means the body is not compared.
        std::string answer;
    };
    // An empty 200 counts as a failure, and so does a 404, which the JSON fetch would not retry. A
    // body that is not JSON is accepted at once, because the command never reads its content.
    const Case cases[] = {
        {"an empty 200, then the points", {chart_fault(200, "", 1)}, true, ""},
        {"an empty 200 twice", {chart_fault(200, "", -1)}, false, "loadRunnerChart status 200"},
        {"not found twice", {chart_fault(404, R"({"error":"gone"})", -1)}, false, "loadRunnerChart status 404"},
        {"a server error, then the points", {chart_fault(500, "down", 1)}, true, ""},
        {"not JSON is still the answer", {chart_fault(200, "<html>", 1)}, true, "<html>"},
    };
    for (const auto& c : cases) {
        start(c.faults);
        const auto answer = fetch(kRunner);
        EXPECT_EQ(answer.ok, c.ok) << c.name << ": " << answer.body;
        if (!c.ok) {
            EXPECT_EQ(answer.body, c.answer) << c.name;
        } else if (!c.answer.empty()) {
            EXPECT_EQ(Json::parse(answer.body).get<std::string>(), c.answer) << c.name;
        }
        const auto requests = fake->requests();
        // Only the "<html>" row succeeds at the first attempt; the others need or use up the
        // second.
        const std::size_t expected = c.answer == "<html>" ? 1u : 2u;
        ASSERT_EQ(requests.size(), expected) << c.name;
        if (expected == 2u) {
            EXPECT_EQ(requests[0].target, requests[1].target) << c.name;
            // The first request arrives before its answer and the wait that follows, so the gap
            // cannot be shorter than the wait and the bound needs no slack.
            EXPECT_GE(requests[1].arrived - requests[0].arrived, 400ms) << c.name;
        }
        fake->stop();
    }
}

TEST_F(RunnerChart, ATransportFailureOnBothAttemptsGivesTheRequestText) {
    start();
    // With the port closed there is no status to report, so the text takes the "request: " form
    // and not the status form.
    ASSERT_TRUE(fake->set_listening(fake_exchange::Service::https, false).ok());
    const auto answer = fetch(kRunner);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.body.starts_with("request: ")) << answer.body;
}

TEST_F(RunnerChart, WithoutTrustedRootsNoRequestIsSent) {
    start();
    // Has to follow start(), which would set the roots again. Without them the client cannot be
    // built, and the command ends before it connects.
    settings.roots = nullptr;
    const auto answer = fetch(kRunner);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.body.starts_with("client build: ")) << answer.body;
    EXPECT_TRUE(fake->requests().empty());
}

}  // namespace
}  // namespace charts
