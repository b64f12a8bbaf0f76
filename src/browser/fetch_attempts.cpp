/*
 * Sends a request, judges its outcome and, if the failure allows it, waits and sends again.
 * run_json_attempts puts the seams and the done callback in a shared AttemptRun, then next and
 * judge call each other through those seams until done is called. judge_attempt holds the rules on
 * what counts as success and what may be retried, and touches no shared state.
 */
#include "browser/fetch_attempts.h"

#include <memory>

namespace browser {
namespace {

std::string attempt_prefix(int attempt) { return "attempt " + std::to_string(attempt) + " "; }

// Owned only by the callbacks it hands out: each captures shared_from_this, so the run lives until
// the last one is dropped. It must therefore be created with make_shared.
struct AttemptRun : std::enable_shared_from_this<AttemptRun> {
    AttemptSeams seams;
    std::function<void(util::Result<nlohmann::json>)> done;
    int attempt = 0;

    void next() {
        ++attempt;
        seams.send([self = shared_from_this()](net::HttpsOutcome outcome) { self->judge(std::move(outcome)); });
    }

    void judge(net::HttpsOutcome outcome) {
        auto verdict = judge_attempt(attempt, std::move(outcome));
        if (auto* value = std::get_if<nlohmann::json>(&verdict)) return done(std::move(*value));
        auto& failed = std::get<AttemptFailed>(verdict);
        // With two attempts allowed, a 503 on attempt 1 waits and sends again; a 503 on attempt 2
        // ends here with the text of attempt 2. A 404 ends at once.
        if (!failed.retry || attempt >= kMaxAttempts) return done(util::err(std::move(failed.text)));
        seams.after(seams.retry_wait, [self = shared_from_this()] { self->next(); });
    }
};

}  // namespace

bool is_retried_status(long status) {
    return status == 429 || status == 500 || status == 502 || status == 503 || status == 504;
}

AttemptVerdict judge_attempt(int attempt, net::HttpsOutcome outcome) {
    const std::string prefix = attempt_prefix(attempt);
    if (!outcome.answer_started) return AttemptFailed{prefix + "send: " + outcome.error, true};
    if (outcome.status >= 200 && outcome.status <= 299) {
        // A success whose body broke off or grew too large never reached its end.
        if (!outcome.body) return AttemptFailed{prefix + "send: " + outcome.error, true};
        try {
            return nlohmann::json::parse(*outcome.body);
        } catch (const nlohmann::json::parse_error& error) {
            // A 2xx answer that is not JSON is retried like a failed send.
            return AttemptFailed{prefix + "json parse: " + error.what(), true};
        }
    }
    return AttemptFailed{prefix + "status " + std::to_string(outcome.status) + ": " + outcome.body.value_or(""),
                         is_retried_status(outcome.status)};
}

void run_json_attempts(AttemptSeams seams, std::function<void(util::Result<nlohmann::json>)> done) {
    auto run = std::make_shared<AttemptRun>();
    run->seams = std::move(seams);
    run->done = std::move(done);
    run->next();
}

}  // namespace browser
