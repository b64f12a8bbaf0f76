/*
 * Keeps the process-wide map of window subscriptions behind a mutex and merges it into one capped
 * list of ids. Access goes through `lock_market_subscriptions`, whose result carries the lock with
 * the map reference. The merge itself works on whatever map it is given and takes no lock.
 */
#include "stream/market_subscriptions.h"

#include <algorithm>

namespace stream {
namespace {

struct Guarded {
    std::mutex mutex;
    MarketSubscriptionMap map;
};

Guarded& MARKET_SUBSCRIPTIONS() {
    static Guarded subscriptions;
    return subscriptions;
}

constexpr std::string_view kMainLabel = "main";

}  // namespace

LockedMarketSubscriptions lock_market_subscriptions() {
    Guarded& subscriptions = MARKET_SUBSCRIPTIONS();
    // The braces initialize in order, so the mutex is held before the map reference is handed
    // over.
    return {std::unique_lock(subscriptions.mutex), subscriptions.map};
}

// `seen` spans both passes, so an id shared with the main window counts as the main window's and
// is not listed again.
SubscriptionUnion merge_market_subscriptions(const MarketSubscriptionMap& subscriptions) {
    std::set<std::string> seen;
    std::vector<std::string> main_ids;
    std::vector<std::string> other_ids;
    if (const auto main = subscriptions.find(std::string(kMainLabel)); main != subscriptions.end()) {
        for (const auto& id : main->second) {
            if (seen.insert(id).second) main_ids.push_back(id);
        }
    }
    for (const auto& [label, ids] : subscriptions) {
        if (label == kMainLabel) continue;
        for (const auto& id : ids) {
            if (seen.insert(id).second) other_ids.push_back(id);
        }
    }
    // std::string compares bytewise, so "1.10" sorts before "1.9".
    std::sort(main_ids.begin(), main_ids.end());
    std::sort(other_ids.begin(), other_ids.end());

    std::vector<std::string> combined = std::move(main_ids);
    combined.insert(combined.end(), other_ids.begin(), other_ids.end());

    SubscriptionUnion merged;
    // The cut comes before the final sort, so main ids are the last to be lost: 3 main and 60
    // other ids keep the 3 and the first 47 others, leaving 13 in `capped`.
    if (combined.size() > kMaxSubscribedMarkets) {
        merged.capped.assign(combined.begin() + kMaxSubscribedMarkets, combined.end());
        combined.resize(kMaxSubscribedMarkets);
    }
    std::sort(combined.begin(), combined.end());
    merged.kept = std::move(combined);
    for (const auto& id : merged.kept) {
        if (!merged.joined.empty()) merged.joined.push_back(',');
        merged.joined.append("\"").append(id).append("\"");
    }
    return merged;
}

SubscriptionUnion compute_market_subscription_union() {
    // Held until the merge returns. The mutex is not recursive, so a thread that already holds the
    // map must call `merge_market_subscriptions` instead.
    const LockedMarketSubscriptions subscriptions = lock_market_subscriptions();
    return merge_market_subscriptions(subscriptions.map);
}

}  // namespace stream
