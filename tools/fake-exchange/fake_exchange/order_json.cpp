/*
 * Turns an order's state into JSON, with short keys for the order stream and long keys for the
 * request replies. The functions keep no state of their own and take matched and remaining sizes
 * from the order's methods, so the forms agree on them. Dates pass through whole_seconds first;
 * the stream sends that number, the replies turn it into text. Rolled-up matches are built on
 * matched_levels.
 */
#include "fake_exchange/order_json.h"

#include <cmath>
#include <map>

#include "fake_exchange/clock_text.h"

namespace fake_exchange {
namespace {

using nlohmann::json;
using ordered = nlohmann::ordered_json;

// Everything but the two named values becomes L, so LAPSE and an unknown persistence look the same
// on the stream.
std::string stream_persistence(const std::string& p) {
    if (p == "PERSIST") return "P";
    if (p == "MARKET_ON_CLOSE") return "MOC";
    return "L";
}

std::string order_status(const Order& o) { return o.executable() ? "EXECUTABLE" : "EXECUTION_COMPLETE"; }

}  // namespace

// The result is still in milliseconds, cut off rather than rounded: 1999 becomes 1000.
int64_t whole_seconds(int64_t epoch_ms) { return epoch_ms - epoch_ms % 1000; }

ordered stream_order(const Order& o) {
    ordered u = {{"id", o.bet_id},
                 {"p", o.price},
                 {"s", o.size},
                 {"side", o.side == "BACK" ? "B" : "L"},
                 {"status", o.executable() ? "E" : "EC"},
                 {"pt", stream_persistence(o.persistence)},
                 {"ot", "L"},
                 {"pd", whole_seconds(o.placed_ms)}};
    // A zero time counts as not having happened, so its key is left out instead of carrying a date
    // in 1970.
    if (o.matched_ms) u["md"] = whole_seconds(o.matched_ms);
    if (o.cancelled_ms) u["cd"] = whole_seconds(o.cancelled_ms);
    if (o.lapsed_ms) u["ld"] = whole_seconds(o.lapsed_ms);
    if (!o.fills.empty()) u["avp"] = o.average_price_matched();
    u["sm"] = o.size_matched();
    u["sr"] = o.size_remaining();
    u["sl"] = o.size_lapsed;
    u["sc"] = o.size_cancelled;
    u["sv"] = o.size_voided;
    u["rac"] = "";
    u["rc"] = "REG_GGC";
    u["rfo"] = o.customer_order_ref;
    u["rfs"] = o.customer_strategy_ref;
    return u;
}

// Sums one side's fills by price over all the orders given, in ascending price because the map
// sorts them. Prices are compared as exact doubles, so fills share a level only if their prices
// are identical.
std::vector<PriceSize> matched_levels(const std::vector<const Order*>& orders, const std::string& side) {
    std::map<double, double> levels;
    for (const Order* o : orders)
        if (o->side == side)
            for (const auto& f : o->fills) levels[f.price] += f.size;
    std::vector<PriceSize> out;
    // Rounding waits until the level's sum is complete: 0.1 and 0.2 add up to slightly more than
    // 0.3 and come out as 0.3.
    for (const auto& [price, size] : levels) out.push_back({price, round2(size)});
    return out;
}

// A killed order reports EXPIRED whatever remains of it, since order_status knows only the two
// ordinary states.
json place_report(const json& instruction, const Order& order) {
    return {{"status", "SUCCESS"},
            {"instruction", instruction},
            {"betId", order.bet_id},
            {"placedDate", iso_time(whole_seconds(order.placed_ms))},
            {"averagePriceMatched", order.average_price_matched()},
            {"sizeMatched", order.size_matched()},
            {"orderStatus", order.killed ? "EXPIRED" : order_status(order)}};
}

json current_order(const Order& o) {
    json entry = {{"betId", o.bet_id},
                  {"marketId", o.market_id},
                  {"selectionId", o.selection_id},
                  {"handicap", o.handicap},
                  {"priceSize", {{"price", o.price}, {"size", o.size}}},
                  {"bspLiability", 0.0},
                  {"side", o.side},
                  {"status", order_status(o)},
                  {"persistenceType", o.persistence},
                  {"orderType", "LIMIT"},
                  {"placedDate", iso_time(whole_seconds(o.placed_ms))},
                  {"averagePriceMatched", o.average_price_matched()},
                  {"sizeMatched", o.size_matched()},
                  {"sizeRemaining", o.size_remaining()},
                  {"sizeLapsed", o.size_lapsed},
                  {"sizeCancelled", o.size_cancelled},
                  {"sizeVoided", o.size_voided},
                  {"regulatorCode", "GIBRALTAR REGULATOR"}};
    if (o.matched_ms) entry["matchedDate"] = iso_time(whole_seconds(o.matched_ms));
    if (!o.customer_order_ref.empty()) entry["customerOrderRef"] = o.customer_order_ref;
    if (!o.customer_strategy_ref.empty()) entry["customerStrategyRef"] = o.customer_strategy_ref;
    return entry;
}

json book_order(const Order& o) {
    json entry = {{"betId", o.bet_id},
                  {"orderType", "LIMIT"},
                  {"status", order_status(o)},
                  {"persistenceType", o.persistence},
                  {"side", o.side},
                  {"price", o.price},
                  {"size", o.size},
                  {"bspLiability", 0.0},
                  {"placedDate", iso_time(whole_seconds(o.placed_ms))},
                  {"avgPriceMatched", o.average_price_matched()},
                  {"sizeMatched", o.size_matched()},
                  {"sizeRemaining", o.size_remaining()},
                  {"sizeLapsed", o.size_lapsed},
                  {"sizeCancelled", o.size_cancelled},
                  {"sizeVoided", o.size_voided}};
    if (!o.customer_order_ref.empty()) entry["customerOrderRef"] = o.customer_order_ref;
    if (!o.customer_strategy_ref.empty()) entry["customerStrategyRef"] = o.customer_strategy_ref;
    return entry;
}

json book_matches(const std::vector<const Order*>& orders, const std::string& projection) {
    json out = json::array();
    // One entry per fill with its own match id, following the sequence of the orders passed in,
    // with sizes left unrounded.
    if (projection == "NO_ROLLUP") {
        for (const Order* o : orders)
            for (const auto& f : o->fills)
                out.push_back({{"betId", o->bet_id}, {"matchId", f.match_id}, {"side", o->side}, {"price", f.price},
                               {"matchDate", iso_time(whole_seconds(f.ms))}, {"size", f.size}});
        return out;
    }
    // A projection that is neither of the two named here gets the average roll-up.
    const bool by_price = projection == "ROLLED_UP_BY_PRICE";
    for (const char* side : {"BACK", "LAY"}) {
        const auto levels = matched_levels(orders, side);
        if (by_price) {
            for (const auto& l : levels) out.push_back({{"side", side}, {"price", l.price}, {"size", l.size}});
            continue;
        }
        double stake = 0, weighted = 0;
        for (const auto& l : levels) {
            // Fills of 10 at 2.0 and 20 at 3.0 give a stake of 30 and a weighted sum of 80,
            // reported as 80 / 30 = 2.667.
            stake += l.size;
            weighted += l.size * l.price;
        }
        // A side without matches gets no entry, which also keeps the division away from a zero
        // stake.
        if (stake > size_epsilon)
            out.push_back({{"side", side}, {"price", std::round(weighted / stake * 1000.0) / 1000.0}, {"size", round2(stake)}});
    }
    return out;
}

}  // namespace fake_exchange
