#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace stream {

// Window label -> the market ids that window registered last; a window that registered
// nothing has no entry.
using MarketSubscriptionMap = std::map<std::string, std::set<std::string>>;

// MARKET_SUBSCRIPTIONS, locked: the map is reachable for as long as this lives.
struct LockedMarketSubscriptions {
    std::unique_lock<std::mutex> lock;
    MarketSubscriptionMap& map;

    MarketSubscriptionMap* operator->() const { return &map; }
};

// Locks MARKET_SUBSCRIPTIONS, creating it on first use. Taken alone, never across a wait.
LockedMarketSubscriptions lock_market_subscriptions();

inline constexpr std::size_t kMaxSubscribedMarkets = 50;

struct SubscriptionUnion {
    // Every kept id in double quotes, joined with ","; empty when nothing is kept.
    std::string joined;
    // At most 50 ids, in byte order.
    std::vector<std::string> kept;
    // The ids beyond the 50th, in merge order (main window's first).
    std::vector<std::string> capped;
};

// The merge of every window's ids: the main window's first, each id once, capped at 50.
SubscriptionUnion merge_market_subscriptions(const MarketSubscriptionMap& subscriptions);

// The merge of MARKET_SUBSCRIPTIONS as it is now.
SubscriptionUnion compute_market_subscription_union();

}  // namespace stream
