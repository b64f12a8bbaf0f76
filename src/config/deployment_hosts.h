#pragma once

#include <array>
#include <string_view>

namespace config {

// The exchange's domains, in the order the policies list them: international, Brazilian
// betting, second Brazilian, Spanish, Italian, Romanian, Swedish.
inline constexpr std::array<std::string_view, 7> kExchangeDomains = {
    "betfair.com", "betfair.bet.br", "betfair.com.br", "betfair.es",
    "betfair.it",  "betfair.ro",     "betfair.se",
};

// The match-statistics widget provider.
inline constexpr std::string_view kWidgetHost = "widgets.sir.sportradar.com";
inline constexpr std::string_view kWidgetProviderDomain = "sportradar.com";

}  // namespace config
