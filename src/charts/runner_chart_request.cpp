/*
 * Writes the chart request's path and query, and judges what came back. The text values are
 * percent-encoded, the handicap is given its shortest form, and the verdict tells a send that got
 * no answer from an answer that is no use.
 */
#include "charts/runner_chart_request.h"

#include <array>
#include <charconv>

namespace charts {
namespace {

// Unreserved characters pass; everything else is written as %XX.
std::string query_value(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned so that bytes above 127 give a valid table index: 0xC3 becomes %C3 through
    // indexes 12 and 3.
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace

std::string handicap_text(double value) {
    // Negative zero also equals 0, and to_chars would write it as "-0".
    if (value == 0) return "0";
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) return "0";
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer.data(), end);
}

std::string runner_chart_target(const RunnerChartQuery& query) {
    return "/loadRunnerChart?marketId=" + query_value(query.market_id) + "&selectionId=" + query_value(query.selection_id) +
           "&handicap=" + handicap_text(query.handicap) + "&maxPoints=" + std::to_string(query.max_points) +
           "&logaritmic=false&alt=json";
}

ChartAttemptVerdict judge_chart_attempt(const net::HttpsOutcome& outcome) {
    if (!outcome.answer_started) return ChartAttemptFailed{"request: " + outcome.error};
    // A 200 whose body is missing or empty falls through and is reported as "loadRunnerChart
    // status 200".
    if (outcome.status >= 200 && outcome.status <= 299 && outcome.body && !outcome.body->empty()) return *outcome.body;
    return ChartAttemptFailed{"loadRunnerChart status " + std::to_string(outcome.status)};
}

}  // namespace charts
