#pragma once

#include "util/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace orders {

// The exchange domains whose hosts may receive orders: the main domain and the Brazilian one.
std::vector<std::string> production_betting_domains();

#if KELVARIN_TEST_BUILD
// The fake exchange's loopback host, as the other exchange clients of a test build admit it.
std::vector<std::string> test_betting_hosts();
#endif

// A URL as libcurl's own parser reads it: the request goes to `url`, so the host checked is
// the host connected to.
struct AdmittedUrl {
    std::string url;
    std::string host;
};

// The host of any URL libcurl can read, empty otherwise: all of a refused URL that is logged.
std::string url_host(std::string_view url);

// `url` when it is https and its host is one of `domains` or a subdomain of one; hosts in
// `exact_hosts` are admitted only exactly.
util::Result<AdmittedUrl> admit_betting_url(std::string_view url, const std::vector<std::string>& domains,
                                            const std::vector<std::string>& exact_hosts);

}  // namespace orders
