#pragma once

#include "charts/runner_chart_request.h"
#include "net/root_certificates.h"
#include "shell/invocation.h"

#include <chrono>
#include <memory>
#include <string>

namespace charts {

inline constexpr std::chrono::milliseconds kChartRetryWait{400};
inline constexpr std::chrono::milliseconds kChartRequestTimeout{15'000};
inline constexpr std::size_t kMaxChartBytes = 4 * 1024 * 1024;
inline constexpr std::string_view kChartUserAgent = "SOFTWARE/KELVARIN;KELVARIN";

// Where the runner charts come from. Production: the exchange's chart origin and the process's
// exchange roots; tests pass the fake exchange and its CA.
struct ChartFetchSettings {
    std::string origin;                                   // "https://host[:port]", no trailing slash
    std::shared_ptr<const net::RootCertificates> roots;  // null: the client cannot be built
    std::chrono::milliseconds request_timeout = kChartRequestTimeout;
    std::chrono::milliseconds retry_wait = kChartRetryWait;
};

// The exchange's chart origin (in a test build, the fake exchange the environment names).
const ChartFetchSettings& runner_chart_settings();

// The query of a call's arguments: handicap 0 and 500 points when absent.
RunnerChartQuery runner_chart_query(const shell::Json& args);

// The body of fetch_runner_chart: two attempts 400 ms apart, answered with the body text of the
// first success or the failure text of the second attempt. Arguments are decoded and the
// caller's window checked by the dispatcher.
void fetch_runner_chart(const shell::Json& args, const shell::Reply& reply,
                        const ChartFetchSettings& settings = runner_chart_settings());

}  // namespace charts
