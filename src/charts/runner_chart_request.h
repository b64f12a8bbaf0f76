#pragma once

#include "net/https_request.h"

#include <cstdint>
#include <string>
#include <variant>

namespace charts {

inline constexpr std::uint32_t kDefaultChartPoints = 500;

// The runner-chart query: market, selection, handicap, points, then the exchange's own fixed pair.
struct RunnerChartQuery {
    std::string market_id;
    std::string selection_id;
    double handicap = 0;
    std::uint32_t max_points = kDefaultChartPoints;
};

// The shortest decimal text that reads back as `value` ("0", "1", "-0.5"); negative zero is "0".
std::string handicap_text(double value);

// The path and query of the GET, keys in the exchange's order.
std::string runner_chart_target(const RunnerChartQuery& query);

// What one attempt came to: the body text, or the failure text.
struct ChartAttemptFailed {
    std::string text;
};
using ChartAttemptVerdict = std::variant<std::string, ChartAttemptFailed>;

// Only a 2xx answer with a non-empty body is a success; an empty 200 is a failure like any other.
ChartAttemptVerdict judge_chart_attempt(const net::HttpsOutcome& outcome);

}  // namespace charts
