#pragma once

#include <string>

namespace stream {

// One subscription request, as every stream command carries it and the supervisor keeps it.
struct SubscriptionParams {
    std::string app_key;
    // The session token, kept untrimmed.
    std::string ssoid;
    // A bare host name, no scheme.
    std::string stream_url;
    // Decimal text.
    std::string stream_port;
    // The merged market-id text, or the caller's own text for a direct subscription.
    std::string market_ids;
    bool should_print = false;
    bool should_log_to_file = false;

    bool operator==(const SubscriptionParams&) const = default;
};

}  // namespace stream
