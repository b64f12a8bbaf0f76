/*
 * Answers which hosts the login and the keep-alive may use, from two fixed lists. The domain list
 * also admits subdomains and ignores letter case; the sign-on list takes exact names only. Test
 * builds add the loopback host to both.
 */
#include "session/ascii_text.h"
#include "session/login_hosts.h"

#include <algorithm>
#include <array>
#include <string>

namespace session {
namespace {

// Main, Brazilian, Italian, Spanish, Romanian, Swedish and Australian.
constexpr std::array<std::string_view, 7> kLoginDomains = {
    "betfair.com", "betfair.bet.br", "betfair.it", "betfair.es", "betfair.ro", "betfair.se", "betfair.com.au",
};

// International, Brazil, Italy, Spain, Romania, Sweden.
constexpr std::array<std::string_view, 6> kSsoHosts = {
    "identitysso.betfair.com", "identitysso.betfair.bet.br", "identitysso.betfair.it",
    "identitysso.betfair.es",  "identitysso.betfair.ro",     "identitysso.betfair.se",
};

#if KELVARIN_TEST_BUILD
// The fake exchange listens on loopback.
constexpr std::string_view kTestHost = "127.0.0.1";
#endif

bool in_domain(std::string_view host, std::string_view domain) {
    if (host == domain) return true;
    return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

}  // namespace

bool is_allowed_host(std::string_view host) {
    const std::string lower = ascii_lower(host);
#if KELVARIN_TEST_BUILD
    if (lower == kTestHost) return true;
#endif
    return std::any_of(kLoginDomains.begin(), kLoginDomains.end(),
                       [&](std::string_view domain) { return in_domain(lower, domain); });
}

bool is_sso_host(std::string_view host) {
#if KELVARIN_TEST_BUILD
    if (host == kTestHost) return true;
#endif
    // Compared as given, so a host in capitals or with a further label in front is refused.
    return std::find(kSsoHosts.begin(), kSsoHosts.end(), host) != kSsoHosts.end();
}

}  // namespace session
