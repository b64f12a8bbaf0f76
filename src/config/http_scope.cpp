/*
 * Builds the list of URL patterns that HTTP commands may reach, once, from the configured hosts.
 * Later calls return the same vector, so a test origin is read only on the first call.
 */
#include "config/http_scope.h"

#include "config/test_exchange.h"

namespace config {
namespace {

std::vector<std::string> build_allow_list() {
    const std::string https = "https://";
    const std::string feed = https + std::string(kFeedHost) + "/";
    std::vector<std::string> list;
    for (const auto domain : kHttpExchangeDomains) list.push_back(https + "*." + std::string(domain) + "/*");
    list.push_back(https + std::string(kStatsHost) + "/api/v1/*");
    list.push_back(https + "gist.githubusercontent.com/" + std::string(kGistAccount) + "/*");
    list.push_back(https + "*." + std::string(kProductDomain) + "/*");
    list.push_back(https + std::string(kVisualisationHost) + "/*");
    // feed already ends in a slash, so the segment follows it directly. The feed host is listed by
    // path, not opened as a whole.
    list.push_back(feed + std::string(kFeedSegment) + "/live");
    list.push_back(feed + std::string(kFeedSegment) + "/logo/**");
    list.push_back(feed + std::string(kFeedSegment) + "/mapping/**");
    list.push_back(feed + std::string(kFeedNavSegment) + "/nav");
#if KELVARIN_TEST_BUILD
    // The fake exchange of an end-to-end test, on loopback.
    if (const auto origin = test_exchange_https_origin()) list.push_back(*origin + "/*");
#endif
    return list;
}

}  // namespace

const std::vector<std::string>& http_allow_list() {
    static const std::vector<std::string> list = build_allow_list();
    return list;
}

}  // namespace config
