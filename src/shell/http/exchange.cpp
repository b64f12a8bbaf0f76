/*
 * Takes a request through its redirects one hop at a time. The caller gets a hop from next_hop,
 * runs it, gives the outcome to after_hop and repeats while that returns nothing. For a redirect,
 * after_hop updates current_, from which the following hop is made.
 */
#include "shell/http/exchange.h"

#include "shell/http/redirect.h"

namespace shell::http {

// The deadline counts from construction, not from the first hop. The scope is held by reference
// and has to outlive the exchange.
Exchange::Exchange(PreparedRequest request, const UrlScope& scope, const ExchangeLimits& limits, CURLSH* share)
    : current_(std::move(request.first)),
      connect_timeout_(request.connect_timeout.value_or(limits.connect_timeout)),
      redirects_left_(request.max_redirections),
      scope_(scope),
      max_body_bytes_(limits.max_body_bytes),
      deadline_(std::chrono::steady_clock::now() + limits.request_timeout),
      share_(share) {
#if KELVARIN_TEST_BUILD
    test_ca_pem_ = limits.test_ca_pem;
#endif
}

util::Result<std::unique_ptr<Hop>> Exchange::next_hop() const {
    // Each hop gets only what remains: with a limit of 30 s and 12 s used, the next one gets 18 s.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    HopLimits limits{connect_timeout_, left, max_body_bytes_};
#if KELVARIN_TEST_BUILD
    limits.test_ca_pem = test_ca_pem_;
#endif
    return Hop::create(current_, limits, share_);
}

std::optional<util::Result<FinalResponse>> Exchange::after_hop(util::Result<HopResponse> hop) {
    // An empty optional means another hop, so a failure is returned as a Result inside a filled
    // one.
    if (!hop) return util::Result<FinalResponse>(util::err(hop.error()));
    const std::string location = header_value(hop->headers, "location");
    // A redirect status without a Location counts as the final response.
    if (!is_redirect_status(hop->status) || location.empty()) {
        return util::Result<FinalResponse>(FinalResponse{hop->status, std::move(hop->status_text), current_.url.text,
                                                         std::move(hop->headers), std::move(hop->body)});
    }
    // With a limit of 2, two redirects are followed and the third fails; with 0, the first one
    // fails.
    if (redirects_left_ == 0) return util::Result<FinalResponse>(util::err("too many redirects"));
    // The scope has to rule on the target while current_ still holds the URL that sent the
    // redirect; a refused target ends the exchange.
    auto target = scope_.admit_redirect(current_.url, location);
    if (!target) return util::Result<FinalResponse>(util::err(target.error()));
    --redirects_left_;
    follow_redirect(current_, hop->status, std::move(*target));
    return std::nullopt;
}

}  // namespace shell::http
