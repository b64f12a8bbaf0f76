/*
 * Answers a page's request for a JSON document by admitting its URL against a fixed host list and
 * passing a GET to fetch_json. The settings are built on first use and shared by later calls.
 */
#include "browser/json_fetch_command.h"

#include "config/http_scope.h"
#include "orders/betting_hosts.h"

namespace browser {

const FetchSettings& json_fetch_settings() {
    static const FetchSettings settings = [] {
        FetchSettings s;
        s.roots = process_roots();
        // domains stays empty, so hosts are admitted by exact name and not as subdomains.
        s.exact_hosts = {std::string(config::kFeedHost)};
        s.max_body_bytes = kMaxJsonFetchBytes;
#if KELVARIN_TEST_BUILD
        for (auto& host : orders::test_betting_hosts()) s.exact_hosts.push_back(std::move(host));
#endif
        return s;
    }();
    return settings;
}

void http_get_json(const shell::Json& args, const shell::Reply& reply, const FetchSettings& settings) {
    auto admitted = orders::admit_betting_url(args.at("url").get<std::string>(), settings.domains, settings.exact_hosts);
    if (!admitted) return reply.reject(std::string(kDisallowedFetchHost) + ": " + admitted.error());
    net::HttpsPost get;
    // The URL sent is the one the admission returned, not the raw argument.
    get.url = std::move(admitted->url);
    get.headers = {{"Accept", "application/json"}};
    get.get = true;
    fetch_json(std::move(get), settings, reply);
}

}  // namespace browser
