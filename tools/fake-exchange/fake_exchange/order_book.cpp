#include "fake_exchange/order_book.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "fake_exchange/clock_text.h"

namespace fake_exchange {
namespace {

using nlohmann::json;

constexpr double epsilon = 1e-9;

double round2(double v) { return std::round(v * 100.0) / 100.0; }

std::string text_of(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double number_of(const json& j, const char* key, double fallback = 0) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

const json& limit_of(const json& instruction) {
    static const json empty = json::object();
    const auto it = instruction.find("limitOrder");
    return it != instruction.end() && it->is_object() ? *it : empty;
}

std::string stream_persistence(const std::string& p) {
    if (p == "PERSIST") return "P";
    if (p == "MARKET_ON_CLOSE") return "MOC";
    return "L";
}

json failure(const std::string& market_id, const std::string& code, json reports) {
    json result = {{"status", "FAILURE"}, {"errorCode", code}, {"instructionReports", std::move(reports)}};
    if (!market_id.empty()) result["marketId"] = market_id;
    return result;
}

}  // namespace

double Order::size_matched() const {
    double total = 0;
    for (const auto& f : fills) total += f.size;
    return round2(total);
}

double Order::size_remaining() const {
    return std::max(0.0, round2(size - size_matched() - size_lapsed - size_cancelled - size_voided));
}

double Order::average_price_matched() const {
    double stake = 0, weighted = 0;
    for (const auto& f : fills) {
        stake += f.size;
        weighted += f.size * f.price;
    }
    return stake > epsilon ? std::round(weighted / stake * 1000.0) / 1000.0 : 0.0;
}

Market* OrderBook::find_market(const std::string& id) {
    for (auto& m : markets_)
        if (m.id == id) return &m;
    return nullptr;
}

Order* OrderBook::find_order(const std::string& bet_id) {
    for (auto& o : orders_)
        if (o.bet_id == bet_id) return &o;
    return nullptr;
}

std::string OrderBook::validate(const Market& market, const json& instruction) const {
    if (!instruction.is_object()) return "ERROR_IN_ORDER";
    const std::string side = text_of(instruction, "side");
    if (side != "BACK" && side != "LAY") return "INVALID_BACK_LAY_COMBINATION";
    const std::string type = text_of(instruction, "orderType");
    if (!type.empty() && type != "LIMIT") return "INVALID_BID_TYPE";
    const auto sel = instruction.find("selectionId");
    if (sel == instruction.end() || !sel->is_number_integer()) return "INVALID_RUNNER";
    const bool known = std::any_of(market.runners.begin(), market.runners.end(),
                                   [&](const Runner& r) { return r.selection_id == sel->get<int64_t>(); });
    if (!known) return "INVALID_RUNNER";
    const json& limit = limit_of(instruction);
    const double price = number_of(limit, "price");
    if (price < 1.01 || price > 1000) return "INVALID_ODDS";
    if (number_of(limit, "size") <= 0) return "INVALID_BET_SIZE";
    const std::string persistence = text_of(limit, "persistenceType");
    if (!persistence.empty() && persistence != "LAPSE" && persistence != "PERSIST" && persistence != "MARKET_ON_CLOSE")
        return "INVALID_PERSISTENCE_TYPE";
    return "";
}

Order& OrderBook::add_order(const std::string& market_id, const json& instruction, double price, double size) {
    const json& limit = limit_of(instruction);
    Order order;
    order.bet_id = std::to_string(next_bet_id_++);
    order.market_id = market_id;
    order.selection_id = instruction.at("selectionId").get<int64_t>();
    order.handicap = number_of(instruction, "handicap");
    order.side = text_of(instruction, "side");
    order.persistence = text_of(limit, "persistenceType");
    if (order.persistence.empty()) order.persistence = "LAPSE";
    order.price = price;
    order.size = round2(size);
    order.placed_ms = wall_ms();
    order.customer_order_ref = text_of(instruction, "customerOrderRef");
    orders_.push_back(std::move(order));
    return orders_.back();
}

void OrderBook::match(Market& market, Order& order) {
    for (auto& runner : market.runners) {
        if (runner.selection_id != order.selection_id) continue;
        auto& ladder = order.side == "BACK" ? runner.available_to_back : runner.available_to_lay;
        const bool back = order.side == "BACK";
        for (size_t guard = 0; guard < 1000 && !ladder.empty() && order.executable(); ++guard) {
            PriceSize& level = ladder.front();
            if (back ? level.price < order.price - epsilon : level.price > order.price + epsilon) break;
            const double take = round2(std::min(level.size, order.size_remaining()));
            order.fills.push_back({level.price, take});
            order.matched_ms = wall_ms();
            level.size = round2(level.size - take);
            runner.total_matched = round2(runner.total_matched + take);
            runner.last_price_traded = level.price;
            if (level.size < 0.005) ladder.erase(ladder.begin());
        }
    }
}

json OrderBook::place_report(const json& instruction, const Order& order) const {
    return {{"status", "SUCCESS"},
            {"instruction", instruction},
            {"betId", order.bet_id},
            {"placedDate", iso_time(order.placed_ms)},
            {"averagePriceMatched", order.average_price_matched()},
            {"sizeMatched", order.size_matched()},
            {"orderStatus", order.executable() ? "EXECUTABLE" : "EXECUTION_COMPLETE"}};
}

json OrderBook::runner_change(const std::string& market_id, int64_t selection_id, double handicap,
                              const std::vector<const Order*>& updated) const {
    json uo = json::array();
    for (const Order* o : updated) {
        json u = {{"id", o->bet_id},
                  {"p", o->price},
                  {"s", o->size},
                  {"side", o->side == "BACK" ? "B" : "L"},
                  {"status", o->executable() ? "E" : "EC"},
                  {"pt", stream_persistence(o->persistence)},
                  {"ot", "L"},
                  {"pd", o->placed_ms},
                  {"avp", o->average_price_matched()},
                  {"sm", o->size_matched()},
                  {"sr", o->size_remaining()},
                  {"sl", o->size_lapsed},
                  {"sc", o->size_cancelled},
                  {"sv", o->size_voided},
                  {"rac", ""},
                  {"rc", "REG_GGC"},
                  {"rfo", o->customer_order_ref},
                  {"rfs", o->customer_strategy_ref}};
        if (o->matched_ms) u["md"] = o->matched_ms;
        if (o->cancelled_ms) u["cd"] = o->cancelled_ms;
        if (o->lapsed_ms) u["ld"] = o->lapsed_ms;
        uo.push_back(std::move(u));
    }
    // Matched ladders of the runner, every level with its current total.
    std::map<double, double> mb, ml;
    for (const auto& o : orders_) {
        if (o.market_id != market_id || o.selection_id != selection_id || o.handicap != handicap) continue;
        for (const auto& f : o.fills) (o.side == "BACK" ? mb : ml)[f.price] += f.size;
    }
    auto ladder = [](const std::map<double, double>& levels) {
        json out = json::array();
        for (const auto& [p, s] : levels) out.push_back({p, round2(s)});
        return out;
    };
    json orc = {{"id", selection_id}, {"uo", std::move(uo)}};
    if (handicap != 0) orc["hc"] = handicap;
    if (!mb.empty()) orc["mb"] = ladder(mb);
    if (!ml.empty()) orc["ml"] = ladder(ml);
    return orc;
}

void OrderBook::report(const Order& order, json& changes) const {
    changes.push_back({{"id", order.market_id},
                       {"orc", json::array({runner_change(order.market_id, order.selection_id, order.handicap,
                                                          {&order})})}});
}

json OrderBook::place(const json& params, json& changes) {
    const std::string market_id = text_of(params, "marketId");
    const auto instructions = params.find("instructions");
    Market* market = find_market(market_id);
    if (!market) return failure(market_id, "INVALID_MARKET_ID", json::array());
    if (instructions == params.end() || !instructions->is_array() || instructions->empty())
        return failure(market_id, "INVALID_ORDER", json::array());
    const std::string customer_ref = text_of(params, "customerRef");
    auto with_ref = [&](json result) {
        if (!customer_ref.empty()) result["customerRef"] = customer_ref;
        return result;
    };
    if (!customer_ref.empty() && customer_refs_.count(customer_ref))
        return with_ref(failure(market_id, "DUPLICATE_TRANSACTION", json::array()));
    if (market->status == "SUSPENDED") return with_ref(failure(market_id, "MARKET_SUSPENDED", json::array()));
    if (market->status != "OPEN") return with_ref(failure(market_id, "MARKET_NOT_OPEN_FOR_BETTING", json::array()));
    if (orders_.size() + instructions->size() > max_orders) return with_ref(failure(market_id, "ERROR_IN_MATCHER", json::array()));

    // All or nothing: one invalid instruction fails the whole request.
    std::vector<std::string> codes;
    bool any_invalid = false;
    for (const auto& instruction : *instructions) {
        codes.push_back(validate(*market, instruction));
        any_invalid = any_invalid || !codes.back().empty();
    }
    if (any_invalid) {
        json reports = json::array();
        for (size_t i = 0; i < codes.size(); ++i)
            reports.push_back({{"status", "FAILURE"},
                               {"errorCode", codes[i].empty() ? "RELATED_ACTION_FAILED" : codes[i]},
                               {"instruction", (*instructions)[i]}});
        return with_ref(failure(market_id, "BET_ACTION_ERROR", std::move(reports)));
    }
    if (!customer_ref.empty()) customer_refs_.insert(customer_ref);

    json reports = json::array();
    for (const auto& instruction : *instructions) {
        const json& limit = limit_of(instruction);
        Order& order = add_order(market_id, instruction, number_of(limit, "price"), number_of(limit, "size"));
        order.customer_strategy_ref = text_of(params, "customerStrategyRef");
        match(*market, order);
        if (order.executable() && text_of(limit, "timeInForce") == "FILL_OR_KILL") {
            order.size_lapsed = order.size_remaining();
            order.lapsed_ms = wall_ms();
        }
        reports.push_back(place_report(instruction, order));
        report(order, changes);
    }
    return with_ref({{"status", "SUCCESS"}, {"marketId", market_id}, {"instructionReports", std::move(reports)}});
}

json OrderBook::cancel(const json& params, json& changes) {
    const std::string market_id = text_of(params, "marketId");
    const auto instructions = params.find("instructions");
    const bool cancel_all = instructions == params.end() || !instructions->is_array() || instructions->empty();
    if (!market_id.empty() && !find_market(market_id)) return failure(market_id, "INVALID_MARKET_ID", json::array());
    json reports = json::array();
    const int64_t now = wall_ms();
    if (cancel_all) {
        for (auto& o : orders_) {
            if (!o.executable() || (!market_id.empty() && o.market_id != market_id)) continue;
            const double cancelled = o.size_remaining();
            o.size_cancelled = round2(o.size_cancelled + cancelled);
            o.cancelled_ms = now;
            reports.push_back({{"status", "SUCCESS"},
                               {"instruction", {{"betId", o.bet_id}}},
                               {"sizeCancelled", cancelled},
                               {"cancelledDate", iso_time(now)}});
            report(o, changes);
        }
        json result = {{"status", "SUCCESS"}, {"instructionReports", std::move(reports)}};
        if (!market_id.empty()) result["marketId"] = market_id;
        return result;
    }
    if (market_id.empty()) return failure("", "INVALID_MARKET_ID", json::array());
    bool failed = false;
    for (const auto& instruction : *instructions) {
        Order* o = find_order(text_of(instruction, "betId"));
        if (!o || o->market_id != market_id || !o->executable()) {
            failed = true;
            reports.push_back({{"status", "FAILURE"}, {"errorCode", "BET_TAKEN_OR_LAPSED"}, {"instruction", instruction}});
            continue;
        }
        const double reduction = number_of(instruction, "sizeReduction", 0);
        const double cancelled = reduction > 0 ? std::min(round2(reduction), o->size_remaining()) : o->size_remaining();
        o->size_cancelled = round2(o->size_cancelled + cancelled);
        o->cancelled_ms = now;
        reports.push_back({{"status", "SUCCESS"},
                           {"instruction", instruction},
                           {"sizeCancelled", cancelled},
                           {"cancelledDate", iso_time(now)}});
        report(*o, changes);
    }
    if (failed) return failure(market_id, "PROCESSED_WITH_ERRORS", std::move(reports));
    return {{"status", "SUCCESS"}, {"marketId", market_id}, {"instructionReports", std::move(reports)}};
}

json OrderBook::replace(const json& params, json& changes) {
    const std::string market_id = text_of(params, "marketId");
    Market* market = find_market(market_id);
    const auto instructions = params.find("instructions");
    if (!market) return failure(market_id, "INVALID_MARKET_ID", json::array());
    if (instructions == params.end() || !instructions->is_array() || instructions->empty())
        return failure(market_id, "INVALID_ORDER", json::array());
    if (market->status != "OPEN") return failure(market_id, "MARKET_NOT_OPEN_FOR_BETTING", json::array());
    json reports = json::array();
    bool failed = false;
    const int64_t now = wall_ms();
    for (const auto& instruction : *instructions) {
        Order* o = find_order(text_of(instruction, "betId"));
        const double new_price = number_of(instruction, "newPrice");
        if (!o || o->market_id != market_id || !o->executable() || new_price < 1.01 || new_price > 1000) {
            failed = true;
            const std::string code = (!o || !o->executable() || o->market_id != market_id) ? "BET_TAKEN_OR_LAPSED"
                                                                                           : "INVALID_ODDS";
            reports.push_back({{"status", "FAILURE"},
                               {"errorCode", code},
                               {"cancelInstructionReport", {{"status", "FAILURE"}, {"errorCode", code},
                                                            {"instruction", {{"betId", text_of(instruction, "betId")}}}}},
                               {"placeInstructionReport", {{"status", "FAILURE"}, {"errorCode", "RELATED_ACTION_FAILED"}}}});
            continue;
        }
        const double cancelled = o->size_remaining();
        o->size_cancelled = round2(o->size_cancelled + cancelled);
        o->cancelled_ms = now;
        report(*o, changes);
        const json placed_instruction = {
            {"selectionId", o->selection_id},
            {"limitOrder", {{"size", cancelled}, {"price", new_price}, {"persistenceType", o->persistence}}},
            {"orderType", "LIMIT"},
            {"side", o->side}};
        const std::string old_bet = o->bet_id;
        const std::string strategy = o->customer_strategy_ref;
        Order& fresh = add_order(market_id, placed_instruction, new_price, cancelled);
        fresh.customer_strategy_ref = strategy;
        match(*market, fresh);
        report(fresh, changes);
        reports.push_back({{"status", "SUCCESS"},
                           {"cancelInstructionReport", {{"status", "SUCCESS"},
                                                        {"instruction", {{"betId", old_bet}}},
                                                        {"sizeCancelled", cancelled},
                                                        {"cancelledDate", iso_time(now)}}},
                           {"placeInstructionReport", place_report(placed_instruction, fresh)}});
    }
    if (failed) return failure(market_id, "PROCESSED_WITH_ERRORS", std::move(reports));
    return {{"status", "SUCCESS"}, {"marketId", market_id}, {"instructionReports", std::move(reports)}};
}

json OrderBook::update(const json& params, json& changes) {
    const std::string market_id = text_of(params, "marketId");
    const auto instructions = params.find("instructions");
    if (!find_market(market_id)) return failure(market_id, "INVALID_MARKET_ID", json::array());
    if (instructions == params.end() || !instructions->is_array() || instructions->empty())
        return failure(market_id, "INVALID_ORDER", json::array());
    json reports = json::array();
    bool failed = false;
    for (const auto& instruction : *instructions) {
        Order* o = find_order(text_of(instruction, "betId"));
        const std::string persistence = text_of(instruction, "newPersistenceType");
        std::string code;
        if (!o || o->market_id != market_id || !o->executable()) code = "BET_TAKEN_OR_LAPSED";
        else if (persistence != "LAPSE" && persistence != "PERSIST" && persistence != "MARKET_ON_CLOSE")
            code = "INVALID_PERSISTENCE_TYPE";
        else if (persistence == o->persistence) code = "NO_ACTION_REQUIRED";
        if (!code.empty()) {
            failed = true;
            reports.push_back({{"status", "FAILURE"}, {"errorCode", code}, {"instruction", instruction}});
            continue;
        }
        o->persistence = persistence;
        report(*o, changes);
        reports.push_back({{"status", "SUCCESS"}, {"instruction", instruction}});
    }
    if (failed) return failure(market_id, "PROCESSED_WITH_ERRORS", std::move(reports));
    return {{"status", "SUCCESS"}, {"marketId", market_id}, {"instructionReports", std::move(reports)}};
}

json OrderBook::list_current(const json& params) const {
    auto texts = [&](const char* key) {
        std::set<std::string> out;
        const auto it = params.find(key);
        if (it != params.end() && it->is_array())
            for (const auto& v : *it)
                if (v.is_string()) out.insert(v.get<std::string>());
        return out;
    };
    const auto bet_ids = texts("betIds");
    const auto market_ids = texts("marketIds");
    const auto order_refs = texts("customerOrderRefs");
    const auto strategy_refs = texts("customerStrategyRefs");
    const std::string projection = text_of(params, "orderProjection");
    const auto from = static_cast<size_t>(std::max(0.0, number_of(params, "fromRecord")));
    const auto count = static_cast<size_t>(std::max(0.0, number_of(params, "recordCount", 1000)));

    json current = json::array();
    size_t matched = 0;
    bool more = false;
    for (const auto& o : orders_) {
        if (!bet_ids.empty() && !bet_ids.count(o.bet_id)) continue;
        if (!market_ids.empty() && !market_ids.count(o.market_id)) continue;
        if (!order_refs.empty() && !order_refs.count(o.customer_order_ref)) continue;
        if (!strategy_refs.empty() && !strategy_refs.count(o.customer_strategy_ref)) continue;
        if (projection == "EXECUTABLE" && !o.executable()) continue;
        if (projection == "EXECUTION_COMPLETE" && o.executable()) continue;
        if (matched++ < from) continue;
        if (current.size() >= count) {
            more = true;
            break;
        }
        json entry = {{"betId", o.bet_id},
                      {"marketId", o.market_id},
                      {"selectionId", o.selection_id},
                      {"handicap", o.handicap},
                      {"priceSize", {{"price", o.price}, {"size", o.size}}},
                      {"bspLiability", 0.0},
                      {"side", o.side},
                      {"status", o.executable() ? "EXECUTABLE" : "EXECUTION_COMPLETE"},
                      {"persistenceType", o.persistence},
                      {"orderType", "LIMIT"},
                      {"placedDate", iso_time(o.placed_ms)},
                      {"averagePriceMatched", o.average_price_matched()},
                      {"sizeMatched", o.size_matched()},
                      {"sizeRemaining", o.size_remaining()},
                      {"sizeLapsed", o.size_lapsed},
                      {"sizeCancelled", o.size_cancelled},
                      {"sizeVoided", o.size_voided},
                      {"regulatorCode", "GIBRALTAR REGULATOR"}};
        if (o.matched_ms) entry["matchedDate"] = iso_time(o.matched_ms);
        if (!o.customer_order_ref.empty()) entry["customerOrderRef"] = o.customer_order_ref;
        if (!o.customer_strategy_ref.empty()) entry["customerStrategyRef"] = o.customer_strategy_ref;
        current.push_back(std::move(entry));
    }
    return {{"currentOrders", std::move(current)}, {"moreAvailable", more}};
}

void OrderBook::lapse(const std::string& market_id, json& changes) {
    const int64_t now = wall_ms();
    for (auto& o : orders_) {
        if (o.market_id != market_id || !o.executable() || o.persistence != "LAPSE") continue;
        o.size_lapsed = round2(o.size_lapsed + o.size_remaining());
        o.lapsed_ms = now;
        report(o, changes);
    }
}

json OrderBook::image() const {
    std::map<std::string, std::map<std::pair<int64_t, double>, std::vector<const Order*>>> grouped;
    for (const auto& o : orders_) grouped[o.market_id][{o.selection_id, o.handicap}].push_back(&o);
    json oc = json::array();
    for (const auto& [market_id, runners] : grouped) {
        json orc = json::array();
        for (const auto& [key, list] : runners) {
            json change = runner_change(market_id, key.first, key.second, list);
            change["fullImage"] = true;
            orc.push_back(std::move(change));
        }
        oc.push_back({{"id", market_id}, {"fullImage", true}, {"orc", std::move(orc)}});
    }
    return oc;
}

}  // namespace fake_exchange
