/*
 * Builds the JSON books of the requested markets from the shared exchange state, without changing
 * it. The request's projections are parsed once into a small struct, which then decides for each
 * runner which price levels, orders and matches are written. Prices come from the order book's
 * merged view, so the account's resting orders show up beside the money others offer. Market
 * totals are gathered while the runners are built and are written after them.
 */
#include "fake_exchange/market_book.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "fake_exchange/clock_text.h"
#include "fake_exchange/json_fields.h"
#include "fake_exchange/order_json.h"

namespace fake_exchange {
namespace {

using nlohmann::json;

struct Projection {
    std::set<std::string> price_data;
    size_t depth = 3;
    std::string orders;   // empty: no orders
    std::string matches;  // empty: no matches
};

Projection projection_of(const json& params) {
    Projection p;
    if (const auto price = params.find("priceProjection"); price != params.end() && price->is_object()) {
        if (const auto data = price->find("priceData"); data != price->end() && data->is_array())
            for (const auto& d : *data)
                if (d.is_string()) p.price_data.insert(d.get<std::string>());
        // The depth is raised to at least 1 before the cast, because a negative number would wrap
        // to a huge size_t. A requested 0 or -2 both give 1; without an override the depth stays
        // 3.
        if (const auto o = price->find("exBestOffersOverrides"); o != price->end() && o->is_object())
            if (const auto depth = o->find("bestPricesDepth"); depth != o->end() && depth->is_number_integer())
                p.depth = static_cast<size_t>(std::max<int64_t>(1, depth->get<int64_t>()));
    }
    p.orders = text_of(params, "orderProjection");
    // Matches are built from the selected orders, so a match projection without an order
    // projection is ignored.
    if (!p.orders.empty()) p.matches = text_of(params, "matchProjection");
    return p;
}

json prices(const std::vector<PriceSize>& levels, size_t depth) {
    json out = json::array();
    for (size_t i = 0; i < levels.size() && i < depth; ++i)
        out.push_back({{"price", levels[i].price}, {"size", levels[i].size}});
    return out;
}

// An unrecognised projection value selects every order instead of failing the request.
bool selected(const Order& o, const std::string& projection) {
    if (projection == "EXECUTABLE") return o.executable();
    if (projection == "EXECUTION_COMPLETE") return !o.executable();
    return true;
}

// Adds the runner's offered money to `available`, which the caller carries across all runners of
// the market.
json runner_book(const ExchangeState& state, const Market& market, const Runner& r, const Projection& p,
                 double& available) {
    const RunnerView view = state.orders.view(market, r);
    // Sums the full ladders, so the total does not depend on the projected depth.
    for (const auto* side : {&view.atb, &view.atl})
        for (const auto& l : *side) available += l.size;
    json runner = {{"selectionId", r.selection_id}, {"handicap", r.handicap}, {"status", r.status}};
    if (r.last_price_traded) runner["lastPriceTraded"] = *r.last_price_traded;
    runner["totalMatched"] = matched_total(r);
    if (p.price_data.count("SP_AVAILABLE") || p.price_data.count("SP_TRADED"))
        runner["sp"] = {{"backStakeTaken", json::array()}, {"layLiabilityTaken", json::array()}, {"actualSP", "NaN"}};
    // EX_ALL_OFFERS wins over EX_BEST_OFFERS, and with neither the depth is 0, which leaves both
    // arrays present but empty. With five levels and the default depth, EX_BEST_OFFERS writes
    // three and EX_ALL_OFFERS all five.
    const bool all = p.price_data.count("EX_ALL_OFFERS") > 0;
    const size_t depth = all ? SIZE_MAX : p.price_data.count("EX_BEST_OFFERS") ? p.depth : 0;
    runner["ex"] = {{"availableToBack", prices(view.atb, depth)},
                    {"availableToLay", prices(view.atl, depth)},
                    {"tradedVolume", prices(view.trd, p.price_data.count("EX_TRADED") ? SIZE_MAX : 0)}};
    if (p.orders.empty()) return runner;
    // The selected orders are collected once and used for both lists, so the matches cover exactly
    // the orders shown.
    std::vector<const Order*> orders;
    for (const Order* o : state.orders.orders_of({market.id, r.selection_id, r.handicap}))
        if (selected(*o, p.orders)) orders.push_back(o);
    json list = json::array();
    for (const Order* o : orders) list.push_back(book_order(*o));
    runner["orders"] = std::move(list);
    if (!p.matches.empty()) runner["matches"] = book_matches(orders, p.matches);
    return runner;
}

}  // namespace

json market_book(const ExchangeState& state, const json& params) {
    const Projection p = projection_of(params);
    json out = json::array();
    const auto ids = params.find("marketIds");
    if (ids == params.end() || !ids->is_array()) return out;
    for (const auto& id : *ids) {
        // Ids that are not text or name no market are left out of the answer without an error; an
        // id asked for twice gets two books.
        if (!id.is_string()) continue;
        const Market* market = nullptr;
        for (const auto& m : state.scenario.markets)
            if (m.id == id.get<std::string>()) market = &m;
        if (!market) continue;
        double available = 0, matched = 0;
        size_t active = 0;
        json runners = json::array();
        for (const auto& r : market->runners) {
            runners.push_back(runner_book(state, *market, r, p, available));
            matched += matched_total(r);
            active += r.status == "ACTIVE";
        }
        json book = {{"marketId", market->id},
                     {"isMarketDataDelayed", false},
                     {"betDelayModels", market->bet_delay_models},
                     {"status", market->status},
                     {"betDelay", market->bet_delay},
                     {"bspReconciled", false},
                     {"complete", true},
                     {"inplay", market->in_play},
                     {"numberOfWinners", 1},
                     {"numberOfRunners", market->runners.size()},
                     {"numberOfActiveRunners", active}};
        // Zero means nothing has matched yet, so the field is left out rather than shown as 1970.
        if (market->last_match_ms) book["lastMatchTime"] = iso_time(market->last_match_ms);
        book["totalMatched"] = round2(matched);
        book["totalAvailable"] = round2(available);
        book["crossMatching"] = true;
        book["runnersVoidable"] = false;
        book["version"] = market->version;
        book["runners"] = std::move(runners);
        out.push_back(std::move(book));
    }
    return out;
}

}  // namespace fake_exchange
