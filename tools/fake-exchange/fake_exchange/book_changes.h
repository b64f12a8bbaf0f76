#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/model.h"

namespace fake_exchange {

// A runner's market data as the exchange shows it: others' offers plus the account's unmatched
// orders, best first; traded volume lowest price first.
struct RunnerView {
    int64_t selection_id = 0;
    double handicap = 0;
    std::vector<PriceSize> atb, atl, trd;
    std::optional<double> ltp;
    double tv = 0;
};

// What changed on a runner in one step: the new sizes of the changed levels (0 when gone), and
// the whole ladders after it for views kept by depth.
struct RunnerDelta {
    RunnerView after;
    std::map<double, double> atb, atl, trd;
    bool ltp_changed = false;
    bool tv_changed = false;
};

// One market's change in one step, for every market subscription to render by its fields.
struct MarketDelta {
    std::string market_id;
    std::optional<nlohmann::ordered_json> definition;
    std::vector<RunnerDelta> runners;
    std::optional<double> tv;
};

// The account's orders on one runner after a step: the orders that changed and the matched
// levels that changed, and everything, for a receiver that has not seen the runner yet.
struct RunnerOrders {
    int64_t selection_id = 0;
    double handicap = 0;
    nlohmann::ordered_json changed = nlohmann::ordered_json::array();  // "uo" entries
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    std::map<double, double> mb_changed, ml_changed;
    std::vector<PriceSize> mb, ml;
};

struct MarketOrders {
    std::string market_id;
    std::vector<RunnerOrders> runners;
    bool closed = false;
};

// Everything one operation changed, in the order it happened.
struct BookChanges {
    std::vector<MarketDelta> markets;
    std::vector<MarketOrders> orders;
    bool empty() const { return markets.empty() && orders.empty(); }
};

}  // namespace fake_exchange
