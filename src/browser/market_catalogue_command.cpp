/*
 * Builds a JSON-RPC request for one market and posts it to an admitted betting host. The host, the
 * credentials and the market all come from the call's arguments, while fetch_json does the
 * sending, retrying and replying.
 */
#include "browser/market_catalogue_command.h"

#include "orders/betting_hosts.h"
#include "orders/rpc_client.h"

namespace browser {

// Only a missing locale becomes "en"; an empty string is sent as it is. maxResults is written as
// the string "1", not as a number.
std::string market_catalogue_body(const std::string& market_id, const std::optional<std::string>& locale) {
    // nlohmann's objects keep their members sorted by name, so dump() writes them in byte order.
    const nlohmann::json body = {
        {"id", 1},
        {"jsonrpc", "2.0"},
        {"method", "SportsAPING/v1.0/listMarketCatalogue"},
        {"params",
         {{"filter", {{"marketIds", nlohmann::json::array({market_id})}}},
          {"locale", locale.value_or("en")},
          {"marketProjection",
           {"COMPETITION", "EVENT", "EVENT_TYPE", "RUNNER_DESCRIPTION", "RUNNER_METADATA", "MARKET_DESCRIPTION",
            "MARKET_START_TIME"}},
          {"maxResults", "1"}}},
    };
    return body.dump();
}

const FetchSettings& market_catalogue_settings() {
    // Built once, on the first call, so the roots read then serve the whole process.
    static const FetchSettings settings = [] {
        FetchSettings s;
        s.roots = process_roots();
        s.domains = orders::production_betting_domains();
#if KELVARIN_TEST_BUILD
        s.exact_hosts = orders::test_betting_hosts();
#endif
        return s;
    }();
    return settings;
}

void fetch_market_catalogue(const shell::Json& args, const shell::Reply& reply, const FetchSettings& settings) {
    auto admitted = orders::admit_betting_url(args.at("bettingUrl").get<std::string>(), settings.domains,
                                              settings.exact_hosts);
    // The reply is the fixed blocked-host text alone; the admission's own error is not passed on,
    // unlike in http_get_json.
    if (!admitted) return reply.reject(std::string(orders::kBlockedHost));
    std::optional<std::string> locale;
    // A locale that is null or not a string counts as absent.
    if (const auto it = args.find("locale"); it != args.end() && it->is_string()) locale = it->get<std::string>();
    net::HttpsPost post;
    post.url = std::move(admitted->url);
    // Two of these values come straight from the arguments, and fetch_json runs check_headers over
    // the whole list before the first send.
    post.headers = {{"X-Application", args.at("appKey").get<std::string>()},
                    {"X-Authentication", args.at("ssoid").get<std::string>()},
                    {"Accept", "application/json"},
                    {"Content-Type", "application/json"}};
    post.body = market_catalogue_body(args.at("marketId").get<std::string>(), locale);
    fetch_json(std::move(post), settings, reply);
}

}  // namespace browser
