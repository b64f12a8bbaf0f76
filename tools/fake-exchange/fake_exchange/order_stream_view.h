#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/book_changes.h"

namespace fake_exchange {

// What one order subscription has been sent, to write the next changes as the exchange does: a
// runner it has not seen yet comes as a full image, a known one with the orders and matched
// levels that changed.
class OrderStreamView {
public:
    // The "oc" list of the subscription image.
    nlohmann::ordered_json image(const std::vector<MarketOrders>& markets);
    // The "oc" lists of the messages that carry these changes: one entry per market in each, and
    // a market's closing in a message after its last changes.
    std::vector<nlohmann::ordered_json> render(const std::vector<MarketOrders>& markets);

private:
    using RunnerId = std::tuple<std::string, int64_t, double>;
    nlohmann::ordered_json runner_change(const std::string& market_id, const RunnerOrders& runner);

    std::set<RunnerId> seen_;
};

}  // namespace fake_exchange
