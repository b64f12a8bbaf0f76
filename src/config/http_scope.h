#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace config {

// Where pages may send HTTP requests through the shell. Deployment settings.
inline constexpr std::array<std::string_view, 7> kHttpExchangeDomains = {
    "betfair.com", "betfair.es", "betfair.it", "betfair.ro", "betfair.se", "betfair.bet.br", "betfair.com.br",
};
inline constexpr std::string_view kStatsHost = "api.sofascore.com";
inline constexpr std::string_view kGistAccount = "kelvarin-app";
inline constexpr std::string_view kProductDomain = "kelvarin.app";
inline constexpr std::string_view kVisualisationHost = "lmt.fn.sportradar.com";
inline constexpr std::string_view kFeedHost = "feed.kelvarin.app";
// Opaque path segments on the feed host: live data and logos/mappings, and navigation.
inline constexpr std::string_view kFeedSegment = "k7Qm2Xv9Lp4Rt8Wn3Yb6Hc1Zd5F";
inline constexpr std::string_view kFeedNavSegment = "s2Jh8Nq5Vx1Mc7Kp4Rw9Tb3Gy6L";

// The URL patterns, in order; the same list scopes every HTTP command.
const std::vector<std::string>& http_allow_list();

}  // namespace config
