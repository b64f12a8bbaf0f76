#pragma once

#include "stream/reconcile_request.h"
#include "stream/subscription_params.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stream {

// One window's call saying which markets it needs streamed.
struct WindowRegistration {
    // The calling window's own label, from the webview the call came on.
    std::string caller;
    std::string window_label;
    std::vector<std::string> market_ids;
    std::string app_key;
    std::string ssoid;
    std::string stream_url;
    std::string stream_port;
    bool should_print = false;
    bool should_log_to_file = false;
};

struct RegistrationSeams {
    std::function<void(std::string_view event, std::string_view detail)> log;
    // "stream-markets-capped" with the ids that no longer fit (or an empty list once all fit).
    std::function<void(const std::vector<std::string>& capped)> announce_capped;
    std::function<void(SubscriptionParams params, bool force, ReconcileDone done)> reconcile;
};

inline constexpr std::string_view kNotOwnWindow = "BLOCKED|a window may register only its own markets";
inline constexpr std::string_view kInvalidMarketId = "BLOCKED|invalid market id";

// Replaces the window's entry in MARKET_SUBSCRIPTIONS, merges every window's markets and asks
// the supervisor to subscribe to the merge. `done` gets the command's answer.
void register_window_markets(const WindowRegistration& registration, const RegistrationSeams& seams,
                             ReconcileDone done);

}  // namespace stream
