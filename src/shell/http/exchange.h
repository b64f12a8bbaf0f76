#pragma once

#include "shell/http/curl_share.h"
#include "shell/http/hop.h"
#include "shell/http/request.h"
#include "shell/http/url_scope.h"
#include "util/result.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace shell::http {

struct ExchangeLimits {
    std::chrono::milliseconds connect_timeout;
    std::chrono::milliseconds request_timeout;
    std::size_t max_body_bytes;
#if KELVARIN_TEST_BUILD
    const std::optional<std::string>* test_ca_pem = nullptr;
#endif
};

struct FinalResponse {
    long status = 0;
    std::string status_text;
    std::string url;
    HeaderList headers;
    std::string body;
};

// A page's request from its first hop to its final response, following redirects that stay
// in scope. The whole exchange shares one deadline.
class Exchange {
public:
    Exchange(PreparedRequest request, const UrlScope& scope, const ExchangeLimits& limits, CURLSH* share);

    util::Result<std::unique_ptr<Hop>> next_hop() const;
    // The final answer, or nothing when another hop is due.
    std::optional<util::Result<FinalResponse>> after_hop(util::Result<HopResponse> hop);

private:
    OutgoingRequest current_;
    std::chrono::milliseconds connect_timeout_;
    unsigned redirects_left_;
    const UrlScope& scope_;
    std::size_t max_body_bytes_;
    std::chrono::steady_clock::time_point deadline_;
    CURLSH* share_;
#if KELVARIN_TEST_BUILD
    const std::optional<std::string>* test_ca_pem_ = nullptr;
#endif
};

}  // namespace shell::http
