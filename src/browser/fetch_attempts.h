#pragma once

#include "net/https_request.h"
#include "util/result.h"

#include <chrono>
#include <functional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace browser {

inline constexpr int kMaxAttempts = 2;
inline constexpr std::chrono::milliseconds kRetryWait{500};
inline constexpr std::chrono::milliseconds kRequestTimeout{15'000};

// What one attempt came to: the answer's JSON, or the failure text and whether another
// attempt may follow.
struct AttemptFailed {
    std::string text;
    bool retry = false;
};
using AttemptVerdict = std::variant<nlohmann::json, AttemptFailed>;

// Only these statuses are worth a second try: the others will answer the same again.
bool is_retried_status(long status);

// The verdict on attempt `attempt` (1-based) from what its send came to.
AttemptVerdict judge_attempt(int attempt, net::HttpsOutcome outcome);

// Where the attempts run: `send` makes one request and calls back with its outcome; `after`
// calls back once the wait is over. Both may call back on any thread.
struct AttemptSeams {
    std::function<void(std::function<void(net::HttpsOutcome)>)> send;
    std::function<void(std::chrono::milliseconds, std::function<void()>)> after;
    std::chrono::milliseconds retry_wait = kRetryWait;
};

// Runs up to two attempts `retry_wait` apart; `done` gets the JSON or the latest failure text.
void run_json_attempts(AttemptSeams seams, std::function<void(util::Result<nlohmann::json>)> done);

}  // namespace browser
