/*
 * Works out the account's settled bets afresh on each call from the markets and the book. Orders
 * are narrowed by matched size, requested market and market status, then joined to their runner,
 * whose result decides the profit and the JSON entry. Nothing is cached or changed, so the caller
 * must keep both inputs steady during the call.
 */
#include "fake_exchange/cleared_orders.h"

#include <algorithm>
#include <set>
#include <string>

#include "fake_exchange/clock_text.h"
#include "fake_exchange/order_json.h"
#include "fake_exchange/price_ladder.h"

namespace fake_exchange {
namespace {

using nlohmann::json;

const Runner* settled_runner(const Market& market, const Order& order) {
    const Runner* runner = find_runner(market, order.selection_id, order.handicap);
    // A runner with any other status has no win or loss to settle, and the caller leaves its
    // orders out.
    if (!runner || (runner->status != "WINNER" && runner->status != "LOSER")) return nullptr;
    return runner;
}

// A back wins its matched stake times (price - 1) on a winner and loses the stake otherwise; a
// lay is the other way round.
double profit_of(const Order& order, bool runner_won) {
    const double stake = order.size_matched(), price = order.average_price_matched();
    const bool back = order.side == "BACK";
    // With 10 matched at 3.0, a back gains 20 on a winner and loses 10 on a loser; a lay loses 20
    // on a winner and gains 10 on a loser.
    if (back == runner_won) return round2(back ? stake * (price - 1) : stake);
    return round2(back ? -stake : -stake * (price - 1));
}

json settled_entry(const Market& market, const Order& order, bool runner_won) {
    // The date of the latest fill is found by comparison, so the fills need not be in time order.
    int64_t last_matched = 0;
    for (const auto& f : order.fills) last_matched = std::max(last_matched, f.ms);
    const double profit = profit_of(order, runner_won);
    // A market without a settled time gets the current time, so that date can differ between
    // calls. A profit that rounds to zero is reported as LOST.
    json entry = {{"eventTypeId", market.event_type_id},
                  {"eventId", market.event_id},
                  {"marketId", market.id},
                  {"selectionId", order.selection_id},
                  {"handicap", order.handicap},
                  {"betId", order.bet_id},
                  {"placedDate", iso_time(whole_seconds(order.placed_ms))},
                  {"persistenceType", order.persistence},
                  {"orderType", "LIMIT"},
                  {"side", order.side},
                  {"betOutcome", profit > 0 ? "WON" : "LOST"},
                  {"priceRequested", order.price},
                  {"settledDate", market.settled_time.value_or(iso_time(wall_ms()))},
                  {"lastMatchedDate", iso_time(whole_seconds(last_matched))},
                  {"betCount", 1},
                  {"priceMatched", order.average_price_matched()},
                  {"priceReduced", false},
                  {"sizeSettled", order.size_matched()},
                  {"profit", profit}};
    if (!order.customer_order_ref.empty()) entry["customerOrderRef"] = order.customer_order_ref;
    if (!order.customer_strategy_ref.empty()) entry["customerStrategyRef"] = order.customer_strategy_ref;
    return entry;
}

}  // namespace

json settled_orders(const std::vector<Market>& markets, const OrderBook& book, const json& params) {
    json out = json::array();
    // A missing betStatus reads as empty and yields an empty array too.
    if (params.value("betStatus", "") != "SETTLED") return out;
    // An empty set means no filter: absent, non-array or empty `marketIds` select all markets, and
    // entries that are not strings are ignored.
    std::set<std::string> wanted;
    if (const auto it = params.find("marketIds"); it != params.end() && it->is_array())
        for (const auto& id : *it)
            if (id.is_string()) wanted.insert(id.get<std::string>());
    for (const Order& order : book.orders()) {
        if (order.size_matched() <= size_epsilon || (!wanted.empty() && !wanted.contains(order.market_id))) continue;
        const auto market = std::find_if(markets.begin(), markets.end(), [&](const Market& m) { return m.id == order.market_id; });
        // A runner's result counts only once its market is CLOSED.
        if (market == markets.end() || market->status != "CLOSED") continue;
        if (const Runner* runner = settled_runner(*market, order))
            out.push_back(settled_entry(*market, order, runner->status == "WINNER"));
    }
    return out;
}

}  // namespace fake_exchange
