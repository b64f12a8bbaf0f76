/*
 * Checks the retry rules of the JSON fetch without a network or a clock. Hand-built outcomes go
 * first straight into judge_attempt, one at a time, to pin the failure text and the retry flag.
 * They then go through run_json_attempts by way of ScriptedRun, whose send and wait seams call
 * back at once, so a whole run with its retry ends before run() returns. The first test thus
 * covers the verdict on one attempt, and the second how verdicts add up to sends, waits and a
 * final result.
 */
#include "browser/fetch_attempts.h"

#include <gtest/gtest.h>

#include <deque>

namespace browser {
namespace {

// A body of nullopt stands for an answer whose status came but whose body did not; an empty string
// is a body that was read and held nothing.
net::HttpsOutcome answered(long status, std::optional<std::string> body) {
    return net::HttpsOutcome{.status = status, .answer_started = true, .sends_started = 1, .body = std::move(body)};
}

// Status, answer_started and sends_started keep their defaults, so the outcome carries nothing but
// the error text.
net::HttpsOutcome unsent(std::string error) { return net::HttpsOutcome{.error = std::move(error)}; }

TEST(FetchAttempts, EachOutcomeGetsItsTextAndRetry) {
    struct Case {
        const char* name;
        int attempt;
        net::HttpsOutcome outcome;
        const char* text;  // empty: a JSON success
        bool retry;
    };
    // The status is judged before the body: a 401 without a body still reports its status, while a
    // 200 without one counts as a failed send and is retried. Among the statuses here 429, 500,
    // 502, 503 and 504 are retried, but 501 is not.
    const Case cases[] = {
        {"json value", 1, answered(200, "{\"a\":1}"), "", false},
        {"json null", 1, answered(204, "null"), "", false},
        {"no connection", 1, unsent("Connection refused"), "attempt 1 send: Connection refused", true},
        {"cut short", 2, answered(200, std::nullopt), "attempt 2 send: ", true},
        {"html page", 1, answered(200, "<html></html>"), "attempt 1 json parse: ", true},
        {"not found", 1, answered(404, "gone"), "attempt 1 status 404: gone", false},
        {"unread body", 1, answered(401, std::nullopt), "attempt 1 status 401: ", false},
        {"not implemented", 1, answered(501, "x"), "attempt 1 status 501: x", false},
        {"redirect", 1, answered(302, ""), "attempt 1 status 302: ", false},
        {"too many", 2, answered(429, "slow"), "attempt 2 status 429: slow", true},
        {"server error", 1, answered(500, ""), "attempt 1 status 500: ", true},
        {"bad gateway", 1, answered(502, ""), "attempt 1 status 502: ", true},
        {"unavailable", 1, answered(503, ""), "attempt 1 status 503: ", true},
        {"gateway time-out", 1, answered(504, ""), "attempt 1 status 504: ", true},
    };
    for (const auto& c : cases) {
        auto verdict = judge_attempt(c.attempt, c.outcome);
        // Any string starts with an empty prefix, so success rows must leave here or the text
        // check below would prove nothing.
        if (std::string(c.text).empty()) {
            EXPECT_TRUE(std::holds_alternative<nlohmann::json>(verdict)) << c.name;
            continue;
        }
        // This has to be fatal, because std::get throws when the variant holds the other type.
        ASSERT_TRUE(std::holds_alternative<AttemptFailed>(verdict)) << c.name;
        const auto& failed = std::get<AttemptFailed>(verdict);
        EXPECT_TRUE(failed.text.starts_with(c.text)) << c.name << ": " << failed.text;
        EXPECT_EQ(failed.retry, c.retry) << c.name;
    }
}

// Sends answer from a script; waits are recorded, not slept.
struct ScriptedRun {
    std::deque<net::HttpsOutcome> outcomes;
    int sends = 0;
    std::vector<std::chrono::milliseconds> waits{};
    std::optional<util::Result<nlohmann::json>> result{};

    void run() {
        run_json_attempts(
            AttemptSeams{.send =
                             [this](std::function<void(net::HttpsOutcome)> then) {
                                 // The outcome is taken off the queue before then runs, since a
                                 // retry calls this seam again from inside that call. The script
                                 // needs one outcome per send, as front() on an empty deque is
                                 // undefined.
                                 ++sends;
                                 auto next = std::move(outcomes.front());
                                 outcomes.pop_front();
                                 then(std::move(next));
                             },
                         .after =
                             [this](std::chrono::milliseconds wait, std::function<void()> then) {
                                 waits.push_back(wait);
                                 then();
                             }},
            [this](util::Result<nlohmann::json> r) { result = std::move(r); });
    }
};

TEST(FetchAttempts, AtMostTwoSendsHalfASecondApart) {
    struct Case {
        const char* name;
        std::vector<net::HttpsOutcome> outcomes;
        int sends;
        const char* answer;  // the JSON text, or the start of the failure text
        bool ok;
    };
    const Case cases[] = {
        {"retried then served", {answered(503, ""), answered(200, "[1]")}, 2, "[1]", true},
        {"refused twice", {unsent("refused"), unsent("refused")}, 2, "attempt 2 send: refused", false},
        {"not retried", {answered(404, "no")}, 1, "attempt 1 status 404: no", false},
        {"html twice", {answered(200, "<p>"), answered(200, "<p>")}, 2, "attempt 2 json parse: ", false},
        {"first serves", {answered(200, "42")}, 1, "42", true},
    };
    for (const auto& c : cases) {
        // The sends move outcomes out of the deque, so it gets its own copy of the const case.
        ScriptedRun run{.outcomes = {c.outcomes.begin(), c.outcomes.end()}};
        run.run();
        ASSERT_TRUE(run.result) << c.name;
        EXPECT_EQ(run.sends, c.sends) << c.name;
        // One wait lies between two sends: 2 sends expect a single kRetryWait, 1 send expects an
        // empty list.
        EXPECT_EQ(run.waits, std::vector<std::chrono::milliseconds>(c.sends - 1, kRetryWait)) << c.name;
        ASSERT_EQ(run.result->ok(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(run.result->value().dump(), c.answer) << c.name;
        } else {
            EXPECT_TRUE(run.result->error().starts_with(c.answer)) << c.name << ": " << run.result->error();
        }
    }
}

}  // namespace
}  // namespace browser
