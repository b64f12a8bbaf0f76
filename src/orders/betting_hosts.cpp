/*
 * Decides whether a URL may be used for betting calls, by parsing it with libcurl and comparing
 * its host with the given lists. Scheme, host and the returned URL all come from one parsed
 * handle. Parse failures become a null handle and missing parts an empty string, which the callers
 * test for.
 */
#include "orders/betting_hosts.h"

#include "config/deployment_hosts.h"

#include <curl/curl.h>

#include <memory>

namespace orders {
namespace {

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string part(CURLU* url, CURLUPart which) {
    char* value = nullptr;
    // libcurl allocates the text it returns, so it is copied and then released with curl_free.
    if (curl_url_get(url, which, &value, 0) != CURLUE_OK || !value) return {};
    std::string text(value);
    curl_free(value);
    return text;
}

bool in_domain(std::string_view host, std::string_view domain) {
    if (host == domain) return true;
    return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

using ParsedUrl = std::unique_ptr<CURLU, UrlFree>;

ParsedUrl parse(std::string_view url) {
    ParsedUrl parsed(curl_url());
    // A string_view need not end in a zero byte, which libcurl requires.
    const std::string text(url);
    // Without flags libcurl guesses no scheme, so a bare "host/path" does not parse.
    if (parsed && curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) parsed.reset();
    return parsed;
}

}  // namespace

std::string url_host(std::string_view url) {
    ParsedUrl parsed = parse(url);
    return parsed ? part(parsed.get(), CURLUPART_HOST) : std::string();
}

std::vector<std::string> production_betting_domains() {
    return {std::string(config::kExchangeDomains[0]), std::string(config::kExchangeDomains[1])};
}

#if KELVARIN_TEST_BUILD
std::vector<std::string> test_betting_hosts() { return {"127.0.0.1"}; }
#endif

util::Result<AdmittedUrl> admit_betting_url(std::string_view url, const std::vector<std::string>& domains,
                                            const std::vector<std::string>& exact_hosts) {
    ParsedUrl parsed = parse(url);
    if (!parsed) return util::err("unparsable url");
    if (part(parsed.get(), CURLUPART_SCHEME) != "https") return util::err("not https");
    const std::string host = part(parsed.get(), CURLUPART_HOST);
    if (host.empty()) return util::err("no host");
    bool admitted = false;
    for (const auto& exact : exact_hosts) admitted = admitted || host == exact;
    for (const auto& domain : domains) admitted = admitted || in_domain(host, domain);
    if (!admitted) return util::err("host not on the list");
    return AdmittedUrl{part(parsed.get(), CURLUPART_URL), host};
}

}  // namespace orders
