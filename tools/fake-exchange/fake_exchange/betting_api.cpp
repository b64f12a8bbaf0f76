/*
 * Answers betting RPC calls by method name. call_betting first looks for scripted errors and
 * results, then strips the API prefix and picks a handler. The listing handlers read markets from
 * the scenario, several of them through the shared filter in `selected`, and build JSON from them.
 * The order operations go to the order book in the state, which also receives `changes` to report
 * what they did.
 */
#include "fake_exchange/rpc_api.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "fake_exchange/cleared_orders.h"
#include "fake_exchange/clock_text.h"
#include "fake_exchange/json_fields.h"
#include "fake_exchange/market_book.h"

namespace fake_exchange {
namespace {

using nlohmann::json;

// A missing key, a value that is not an array and an array without strings all give an empty set.
// Callers differ in how they read that: `selected` takes it as no restriction, profit_and_loss as
// no markets.
std::set<std::string> text_set(const json& j, const char* key) {
    std::set<std::string> out;
    const auto it = j.find(key);
    if (it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.insert(v.get<std::string>());
    return out;
}

// Returns a reference into `params` when there is a filter object, so `params` must outlive it.
// The fallback is static because a reference to a local object would dangle.
const json& filter_of(const json& params) {
    static const json empty = json::object();
    const auto it = params.find("filter");
    return it != params.end() && it->is_object() ? *it : empty;
}

// The exchange's marketStartTime range: either bound may be left out.
bool starts_within(const Market& m, const json& filter) {
    const auto range = filter.find("marketStartTime");
    if (range == filter.end() || !range->is_object()) return true;
    const auto start = parse_iso_time(m.start_time);
    // A market whose start time cannot be parsed passes the range, just as a bound that cannot be
    // parsed is ignored below.
    if (!start) return true;
    for (const auto* bound : {"from", "to"}) {
        const auto it = range->find(bound);
        if (it == range->end() || !it->is_string()) continue;
        const auto limit = parse_iso_time(it->get<std::string>());
        if (!limit) continue;
        // Both bounds are inclusive: a market that starts exactly at "from" or at "to" is kept.
        if (std::string(bound) == "from" ? *start < *limit : *start > *limit) return false;
    }
    return true;
}

// A market must pass every filter that is present, while within one list matching a single entry
// is enough. An empty list restricts nothing.
bool selected(const Market& m, const json& filter) {
    const auto market_ids = text_set(filter, "marketIds");
    const auto event_ids = text_set(filter, "eventIds");
    const auto event_type_ids = text_set(filter, "eventTypeIds");
    const auto competition_ids = text_set(filter, "competitionIds");
    if (!market_ids.empty() && !market_ids.count(m.id)) return false;
    if (!event_ids.empty() && !event_ids.count(m.event_id)) return false;
    if (!event_type_ids.empty() && !event_type_ids.count(m.event_type_id)) return false;
    if (!competition_ids.empty() && !competition_ids.count(m.competition_id)) return false;
    // The flag is compared with the market's own state, so false keeps only markets that are not
    // in play; leaving it out keeps both kinds.
    if (const auto in_play = filter.find("inPlayOnly"); in_play != filter.end() && in_play->is_boolean() &&
                                                         in_play->get<bool>() != m.in_play)
        return false;
    const auto types = text_set(filter, "marketTypeCodes");
    if (!types.empty() && !types.count(m.market_type)) return false;
    return starts_within(m, filter);
}

json event_json(const Market& m) {
    json event = {{"id", m.event_id}, {"name", m.event_name}, {"countryCode", m.country_code},
                  {"timezone", m.timezone}, {"openDate", m.start_time}};
    if (!m.venue.empty()) event["venue"] = m.venue;
    return event;
}

double total_matched(const Market& m) {
    double total = 0;
    for (const auto& r : m.runners) total += matched_total(r);
    // Rounds to two decimals to drop the noise of adding doubles: 0.1 + 0.2 gives
    // 0.30000000000000004, which comes out as 0.3.
    return std::round(total * 100) / 100;
}

// Groups the selected markets by a key and answers one entry per key, in first-seen order.
template <class Key, class Make>
json grouped(const ExchangeState& state, const json& params, Key key, Make make) {
    // The map iterates in key order, so the first-seen order has to be kept in a list of its own.
    std::vector<std::string> order;
    std::map<std::string, std::pair<const Market*, int>> groups;
    for (const auto& m : state.scenario.markets) {
        if (!selected(m, filter_of(params))) continue;
        // try_emplace leaves an existing entry alone, so the first market with a key stays the one
        // that `make` describes. The count starts at 0 because the increment below also runs for
        // that first market.
        auto [it, fresh] = groups.try_emplace(key(m), &m, 0);
        if (fresh) order.push_back(it->first);
        ++it->second.second;
    }
    json out = json::array();
    for (const auto& k : order) out.push_back(make(*groups[k].first, groups[k].second));
    return out;
}

json market_catalogue(const ExchangeState& state, const json& params) {
    const auto projection = text_set(params, "marketProjection");
    const auto max = static_cast<int>(number_of(params, "maxResults", 1000));
    json out = json::array();
    for (const auto& m : state.scenario.markets) {
        // Markets count towards the limit only once they have passed the filter, and a limit of
        // zero or less gives an empty array.
        if (!selected(m, filter_of(params)) || static_cast<int>(out.size()) >= max) continue;
        // The id, the name and the matched total are sent whatever the projection says; the other
        // fields appear only when the projection names them.
        json entry = {{"marketId", m.id}, {"marketName", m.name}};
        if (projection.count("MARKET_START_TIME")) entry["marketStartTime"] = m.start_time;
        entry["totalMatched"] = total_matched(m);
        if (projection.count("MARKET_DESCRIPTION"))
            entry["description"] = {{"persistenceEnabled", true}, {"bspMarket", false}, {"marketTime", m.start_time},
                                    {"suspendTime", m.start_time}, {"bettingType", "ODDS"},
                                    {"turnInPlayEnabled", true}, {"marketType", m.market_type},
                                    {"regulator", "GIBRALTAR REGULATOR"}, {"marketBaseRate", 5.0},
                                    {"discountAllowed", true}, {"wallet", "UK wallet"}, {"rules", ""},
                                    {"rulesHasDate", true}, {"priceLadderDescription", {{"type", "CLASSIC"}}}};
        if (projection.count("RUNNER_DESCRIPTION")) {
            // The sort priority is the runner's position in the market counted from 1, so the
            // order of runners in the scenario decides it.
            json runners = json::array();
            for (size_t i = 0; i < m.runners.size(); ++i)
                runners.push_back({{"selectionId", m.runners[i].selection_id}, {"runnerName", m.runners[i].name},
                                   {"handicap", m.runners[i].handicap}, {"sortPriority", i + 1}});
            entry["runners"] = std::move(runners);
        }
        if (projection.count("EVENT_TYPE")) entry["eventType"] = {{"id", m.event_type_id}, {"name", m.event_type_name}};
        if (projection.count("COMPETITION")) entry["competition"] = {{"id", m.competition_id}, {"name", m.competition_name}};
        if (projection.count("EVENT")) entry["event"] = event_json(m);
        out.push_back(std::move(entry));
    }
    return out;
}

// Takes each runner in turn as the winner and adds up what all of the account's fills in the
// market would then pay. Only markets named in marketIds are answered, so a request without ids
// gets an empty array.
json profit_and_loss(const ExchangeState& state, const json& params) {
    const auto ids = text_set(params, "marketIds");
    json out = json::array();
    for (const auto& m : state.scenario.markets) {
        if (!ids.count(m.id)) continue;
        json list = json::array();
        for (const auto& winner : m.runners) {
            double if_win = 0;
            for (const auto& o : state.orders.orders()) {
                if (o.market_id != m.id) continue;
                for (const auto& f : o.fills) {
                    // This is the backer's profit at decimal odds; a losing back costs the stake,
                    // and a lay has both signs reversed. A back of 10 at 3.0 on runner A adds 20
                    // to A's ifWin and takes 10 from that of every other runner.
                    const double win = f.size * (f.price - 1);
                    const bool on_winner = o.selection_id == winner.selection_id;
                    if (o.side == "BACK") if_win += on_winner ? win : -f.size;
                    else if_win += on_winner ? -win : f.size;
                }
            }
            list.push_back({{"selectionId", winner.selection_id}, {"ifWin", std::round(if_win * 100) / 100}});
        }
        out.push_back({{"marketId", m.id}, {"profitAndLosses", std::move(list)}});
    }
    return out;
}

}  // namespace

// Only the four order operations at the end are handed `changes`. A scripted answer returns before
// them, so scripting placeOrders means that no order reaches the book.
RpcOutcome call_betting(ExchangeState& state, const std::string& method, const json& params, BookChanges& changes) {
    static const std::string prefix = "SportsAPING/v1.0/";
    if (const auto it = state.scenario.rpc_errors.find(method); it != state.scenario.rpc_errors.end())
        return {json(), it->second};
    if (const auto it = state.scenario.rpc_results.find(method); it != state.scenario.rpc_results.end())
        return {it->second, ""};
    // rfind with position 0 can match only at the start of the string, which makes it a prefix
    // test.
    if (method.rfind(prefix, 0) != 0) return {json(), "", true};
    const std::string name = method.substr(prefix.size());
    // This comes after the scripted answers, which are therefore given whatever the parameters
    // look like. The handlers below can rely on an object.
    if (!params.is_object()) return {json(), "INVALID_INPUT_DATA"};

    if (name == "listEventTypes")
        return {grouped(state, params, [](const Market& m) { return m.event_type_id; },
                        [](const Market& m, int n) {
                            return json{{"eventType", {{"id", m.event_type_id}, {"name", m.event_type_name}}},
                                        {"marketCount", n}};
                        }), ""};
    if (name == "listCompetitions")
        return {grouped(state, params, [](const Market& m) { return m.competition_id; },
                        [](const Market& m, int n) {
                            // The region is the country code of the first selected market of the
                            // competition, even if later ones differ.
                            return json{{"competition", {{"id", m.competition_id}, {"name", m.competition_name}}},
                                        {"marketCount", n}, {"competitionRegion", m.country_code}};
                        }), ""};
    if (name == "listEvents")
        return {grouped(state, params, [](const Market& m) { return m.event_id; },
                        [](const Market& m, int n) { return json{{"event", event_json(m)}, {"marketCount", n}}; }),
                ""};
    if (name == "listMarketCatalogue") return {market_catalogue(state, params), ""};
    if (name == "listMarketBook") return {market_book(state, params), ""};
    if (name == "listMarketProfitAndLoss") return {profit_and_loss(state, params), ""};
    if (name == "listCurrentOrders") return {state.orders.list_current(params), ""};
    if (name == "listClearedOrders") {
        // The scenario's list is copied before the settled orders are added; appending to the
        // original would repeat them on every request.
        json cleared = state.scenario.cleared_orders;
        for (auto& entry : settled_orders(state.scenario.markets, state.orders, params)) cleared.push_back(std::move(entry));
        return {{{"clearedOrders", std::move(cleared)}, {"moreAvailable", false}}, ""};
    }
    if (name == "placeOrders") return {state.orders.place(params, changes), ""};
    if (name == "cancelOrders") return {state.orders.cancel(params, changes), ""};
    if (name == "replaceOrders") return {state.orders.replace(params, changes), ""};
    if (name == "updateOrders") return {state.orders.update(params, changes), ""};
    return {json(), "", true};
}

}  // namespace fake_exchange
