/*
 * Keeps the account's orders and matches them against the money others offer and against each
 * other. A placement is validated first, then stored, then executed by filling it price by price;
 * what is left rests or, for fill-or-kill, lapses. Orders sit in one list that is indexed per
 * runner by position, so the order of placement doubles as time priority. Runners and existing
 * orders are noted in a ChangeTracker before they change, and the method that created the tracker
 * collects the changes at its end.
 */
#include "fake_exchange/order_book.h"

#include <algorithm>
#include <cmath>

#include "fake_exchange/change_tracker.h"
#include "fake_exchange/clock_text.h"
#include "fake_exchange/json_fields.h"
#include "fake_exchange/order_json.h"

namespace fake_exchange {
namespace {

using nlohmann::json;

// Returns a reference into the instruction, which must outlive it. The empty object is static so
// that the reference also stays valid when there is no limitOrder; callers can then look up fields
// without a check.
const json& limit_of(const json& instruction) {
    static const json empty = json::object();
    const auto it = instruction.find("limitOrder");
    return it != instruction.end() && it->is_object() ? *it : empty;
}

json failure(const std::string& market_id, const std::string& code, json reports) {
    json result = {{"status", "FAILURE"}, {"errorCode", code}, {"instructionReports", std::move(reports)}};
    // The market id is echoed only when the request named one.
    if (!market_id.empty()) result["marketId"] = market_id;
    return result;
}

RunnerKey key_of(const Order& o) { return {o.market_id, o.selection_id, o.handicap}; }

}  // namespace

// Derived from the fills on each call, so no stored total can drift from them. Rounding removes
// the binary residue of adding decimal sizes.
double Order::size_matched() const {
    double total = 0;
    for (const auto& f : fills) total += f.size;
    return round2(total);
}

// What is neither matched nor lapsed, cancelled or voided: an order of 10 with 4 matched and 1
// cancelled has 5 left. The floor at 0 keeps rounding from showing a negative size.
double Order::size_remaining() const {
    return std::max(0.0, round2(size - size_matched() - size_lapsed - size_cancelled - size_voided));
}

// The stake-weighted mean to three decimals: 2 at 3.0 and 1 at 3.1 give 9.1 / 3 = 3.033. With no
// fills it answers 0 instead of dividing by zero.
double Order::average_price_matched() const {
    double stake = 0, weighted = 0;
    for (const auto& f : fills) {
        stake += f.size;
        weighted += f.size * f.price;
    }
    return stake > size_epsilon ? std::round(weighted / stake * 1000.0) / 1000.0 : 0.0;
}

// Selection and handicap together identify a runner, and the handicap is compared exactly. Null
// when the market has no such runner.
Runner* find_runner(Market& market, int64_t selection_id, double handicap) {
    for (auto& r : market.runners)
        if (r.selection_id == selection_id && r.handicap == handicap) return &r;
    return nullptr;
}

const Runner* find_runner(const Market& market, int64_t selection_id, double handicap) {
    // Shares the search above; the cast writes nothing, and the result is const again for the
    // caller.
    return find_runner(const_cast<Market&>(market), selection_id, handicap);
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

// Includes finished orders. The index is only ever appended to in add_order, so the orders come
// out in the order they were placed.
std::vector<const Order*> OrderBook::orders_of(const RunnerKey& key) const {
    std::vector<const Order*> out;
    if (const auto it = by_runner_.find(key); it != by_runner_.end())
        for (size_t i : it->second) out.push_back(&orders_[i]);
    return out;
}

// A snapshot, earliest placed first. Matching can complete an order that is still in the list, so
// a caller that trades while walking it must check executable() again.
std::vector<Order*> OrderBook::resting(const RunnerKey& key) {
    std::vector<Order*> out;
    if (const auto it = by_runner_.find(key); it != by_runner_.end())
        for (size_t i : it->second)
            if (orders_[i].executable()) out.push_back(&orders_[i]);
    return out;
}

std::vector<const Order*> OrderBook::resting(const RunnerKey& key) const {
    std::vector<const Order*> out;
    for (Order* o : const_cast<OrderBook*>(this)->resting(key)) out.push_back(o);
    return out;
}

// Works on copies of the runner's ladders, so the account's money is shown without being mixed
// into what others offer. The last argument of add_to_level gives the ladder's direction: true for
// highest price first.
RunnerView OrderBook::view(const Market& market, const Runner& runner) const {
    RunnerView v{runner.selection_id, runner.handicap, runner.available_to_back, runner.available_to_lay,
                 runner.traded, runner.last_price_traded, matched_total(runner)};
    for (const auto& l : runner.account_traded) add_to_level(v.trd, l.price, l.size, false);
    // A resting lay is money others can back against, and a resting back money to lay against.
    for (const Order* o : resting({market.id, runner.selection_id, runner.handicap})) {
        if (o->side == "LAY") add_to_level(v.atb, o->price, o->size_remaining(), true);
        else add_to_level(v.atl, o->price, o->size_remaining(), false);
    }
    return v;
}

// Returns the first error code that applies, or an empty string for a valid instruction, so the
// order of the checks decides what is reported when several things are wrong. Callers depend on
// the runner check: after an empty result, find_runner for this instruction cannot be null.
std::string OrderBook::validate(const Market& market, const json& instruction) const {
    if (!instruction.is_object()) return "ERROR_IN_ORDER";
    const std::string side = text_of(instruction, "side");
    if (side != "BACK" && side != "LAY") return "INVALID_BACK_LAY_COMBINATION";
    const std::string type = text_of(instruction, "orderType");
    // A missing order type is taken as LIMIT.
    if (!type.empty() && type != "LIMIT") return "INVALID_BID_TYPE";
    const auto sel = integer_of(instruction, "selectionId");
    if (!sel) return "INVALID_RUNNER";
    const Runner* runner = find_runner(market, *sel, number_of(instruction, "handicap"));
    if (!runner) return "INVALID_RUNNER";
    if (runner->status == "REMOVED") return "RUNNER_REMOVED";
    const json& limit = limit_of(instruction);
    const double price = number_of(limit, "price");
    if (!on_price_ladder(price)) return "INVALID_ODDS";
    const double size = number_of(limit, "size");
    if (size <= 0) return "INVALID_BET_SIZE";
    const std::string persistence = text_of(limit, "persistenceType");
    if (!persistence.empty() && persistence != "LAPSE" && persistence != "PERSIST" && persistence != "MARKET_ON_CLOSE")
        return "INVALID_PERSISTENCE_TYPE";
    const std::string time_in_force = text_of(limit, "timeInForce");
    if (!time_in_force.empty() && time_in_force != "FILL_OR_KILL") return "ERROR_IN_ORDER";
    // The minimum fill matters only together with a time in force; without one it is ignored. A
    // minimum equal to the size is allowed.
    if (!time_in_force.empty() && number_of(limit, "minFillSize") > size) return "INVALID_MIN_FILL_SIZE";
    return "";
}

// Appends the order without matching it; execute does that. Validation is the caller's job, since
// a missing field just takes a default here.
Order& OrderBook::add_order(const std::string& market_id, const json& instruction, double price, double size) {
    const json& limit = limit_of(instruction);
    Order order;
    order.bet_id = std::to_string(next_bet_id_++);
    order.market_id = market_id;
    order.selection_id = integer_of(instruction, "selectionId").value_or(0);
    order.handicap = number_of(instruction, "handicap");
    order.side = text_of(instruction, "side");
    order.persistence = text_of(limit, "persistenceType");
    if (order.persistence.empty()) order.persistence = "LAPSE";
    order.price = round2(price);
    order.size = round2(size);
    order.placed_ms = wall_ms();
    order.customer_order_ref = text_of(instruction, "customerOrderRef");
    orders_.push_back(std::move(order));
    // The index stores positions in orders_, so orders must never be erased or reordered, or every
    // later position would point at the wrong one. The key is read from the stored order because
    // the local one has been moved from.
    by_runner_[key_of(orders_.back())].push_back(orders_.size() - 1);
    return orders_.back();
}

// Tells how much of `wanted` could trade now, changing nothing. In the sample market a BACK at
// 1.99 on Home reaches 150 at 2.0 and 80 at 1.99 but not 1.98, so 230; with `wanted` at 100 the
// answer is 100.
double OrderBook::matchable(const Market& market, const Runner& runner, const Order& taker, double wanted) const {
    const bool back = taker.side == "BACK";
    // A backer accepts the asked price or higher, a layer the asked price or lower.
    auto crosses = [&](double price) { return back ? price >= taker.price : price <= taker.price; };
    double total = 0;
    for (const auto& l : back ? runner.available_to_back : runner.available_to_lay)
        if (crosses(l.price)) total += l.size;
    for (const Order* o : resting({market.id, runner.selection_id, runner.handicap}))
        if (o != &taker && o->side != taker.side && crosses(o->price)) total += o->size_remaining();
    return std::min(round2(total), wanted);
}

// Books one trade on the account's side of the runner, apart from others' volume. It is called
// once per trade, even when both sides are the account's orders, so the size is not counted twice.
void OrderBook::trade(Market& market, Runner& runner, double price, double size) {
    add_to_level(runner.account_traded, price, size, false);
    runner.account_matched = round2(runner.account_matched + size);
    runner.last_price_traded = price;
    market.last_match_ms = wall_ms();
}

void OrderBook::match(Market& market, Runner& runner, Order& taker, ChangeTracker& tracker) {
    const bool back = taker.side == "BACK";
    auto& others = back ? runner.available_to_back : runner.available_to_lay;
    auto crosses = [&](double price) { return back ? price >= taker.price : price <= taker.price; };
    auto better = [&](double a, double b) { return back ? a > b : a < b; };
    const RunnerKey key{market.id, runner.selection_id, runner.handicap};
    // Noted before the first trade changes the ladders and totals.
    tracker.runner(market, runner);
    // The guard bounds the loop should a round ever fail to make progress.
    for (size_t guard = 0; guard < 100'000 && taker.executable(); ++guard) {
        std::optional<double> best;
        // Only the front level is checked, as others' ladders are sorted best first.
        if (!others.empty() && crosses(others.front().price)) best = others.front().price;
        for (Order* o : resting(key))
            if (o != &taker && o->side != taker.side && crosses(o->price) && (!best || better(o->price, *best)))
                best = o->price;
        if (!best) break;
        const double price = *best;
        // Zero when the best price came from one of the account's own orders and others offer
        // nothing there.
        const double offered = level_size(others, price);
        const int64_t now = wall_ms();
        if (offered > 0) {
            const double take = round2(std::min(offered, taker.size_remaining()));
            set_level(others, price, offered - take, back);
            taker.fills.push_back({price, take, now, next_match_id()});
            taker.matched_ms = now;
            trade(market, runner, price, take);
            // Looks for the best price again, since this level may now be used up.
            continue;
        }
        // Others' money at this price is gone: the earliest resting order at it is next.
        Order* maker = nullptr;
        for (Order* o : resting(key))
            if (o != &taker && o->side != taker.side && o->price == price) {
                maker = o;
                break;
            }
        // Without a counterparty another round would find the same price again, so the loop stops.
        if (!maker) break;
        tracker.order(*maker);
        const double take = round2(std::min(maker->size_remaining(), taker.size_remaining()));
        // Both sides are the account's orders: they get the same price, size and time, but each
        // fill takes its own match id.
        taker.fills.push_back({price, take, now, next_match_id()});
        maker->fills.push_back({price, take, now, next_match_id()});
        taker.matched_ms = maker->matched_ms = now;
        trade(market, runner, price, take);
    }
}

// Runs a newly added order. The runner is used without a null check, so the order must belong to
// one that exists: place has validated it, and replace takes it over from an existing order.
void OrderBook::execute(Market& market, Order& order, const json& limit, ChangeTracker& tracker) {
    Runner* runner = find_runner(market, order.selection_id, order.handicap);
    tracker.order(order);
    // An ordinary order is finished here, and whatever did not match rests in the book.
    if (text_of(limit, "timeInForce") != "FILL_OR_KILL") return match(market, *runner, order, tracker);
    // Filled now, wholly or by at least its minimum fill, or not at all.
    const double min_fill = number_of(limit, "minFillSize");
    // For an order of 10 with a minimum fill of 2, finding 3 is enough: 3 match and 7 lapse.
    // Without a minimum all 10 must be there. The minimum is capped at the order's size.
    const double wanted = min_fill > 0 ? std::min(min_fill, order.size) : order.size;
    // The check comes before any trade because a fill cannot be undone. The epsilon keeps a
    // rounding residue from killing an order that just fits.
    if (matchable(market, *runner, order, order.size) + size_epsilon < wanted) {
        order.killed = true;
    } else {
        match(market, *runner, order, tracker);
    }
    // Whatever is still open lapses at once, so a fill-or-kill order never rests.
    if (order.executable()) {
        order.size_lapsed = order.size_remaining();
        order.lapsed_ms = wall_ms();
    }
}

// Removes unmatched size, as lapsed or as cancelled. The caller must not pass more than the
// order's remaining size, as it is not checked here.
void OrderBook::take_away(Order& order, double size, bool lapsed, ChangeTracker& tracker) {
    // The resting size is part of the runner's shown ladder, so the runner is noted as well as the
    // order, both before the size changes.
    if (Market* market = find_market(order.market_id))
        if (const Runner* runner = find_runner(*market, order.selection_id, order.handicap))
            tracker.runner(*market, *runner);
    tracker.order(order);
    const int64_t now = wall_ms();
    if (lapsed) {
        // Added to the earlier amount, since an order can be reduced more than once: cancelling 3
        // and then 2 of 10 leaves 5.
        order.size_lapsed = round2(order.size_lapsed + size);
        order.lapsed_ms = now;
    } else {
        order.size_cancelled = round2(order.size_cancelled + size);
        order.cancelled_ms = now;
    }
}

// Matches resting orders that others' offers now reach, earliest placed first. Collecting the
// changes is left to the owner of the tracker.
void OrderBook::cross(Market& market, Runner& runner, ChangeTracker& tracker) {
    const RunnerKey key{market.id, runner.selection_id, runner.handicap};
    for (Order* o : resting(key)) {
        // An earlier order in this list may have filled this one as its counterparty.
        if (!o->executable()) continue;
        auto& others = o->side == "BACK" ? runner.available_to_back : runner.available_to_lay;
        // If the best level does not reach the order's price, no deeper one can.
        const bool reaches = !others.empty() && (o->side == "BACK" ? others.front().price >= o->price
                                                                  : others.front().price <= o->price);
        if (!reaches) continue;
        tracker.order(*o);
        match(market, runner, *o, tracker);
    }
}

// Checks the request as a whole, then each instruction, and only then touches the book, so a
// refused request leaves no trace. Later instructions run against the book the earlier ones left,
// and can match orders placed earlier in the same request.
json OrderBook::place(const json& params, BookChanges& changes) {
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
    // Finished orders stay in the list and count towards the limit, so it bounds all orders ever
    // placed, not just the open ones.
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
        // Valid instructions are reported too: if the first is fine and the second has a bad
        // price, the codes are RELATED_ACTION_FAILED and INVALID_ODDS.
        for (size_t i = 0; i < codes.size(); ++i)
            reports.push_back({{"status", "FAILURE"},
                               {"errorCode", codes[i].empty() ? "RELATED_ACTION_FAILED" : codes[i]},
                               {"instruction", (*instructions)[i]}});
        return with_ref(failure(market_id, "BET_ACTION_ERROR", std::move(reports)));
    }
    // Recorded only once the request has passed every check, so a refused one can be sent again
    // with the same reference.
    if (!customer_ref.empty()) customer_refs_.insert(customer_ref);

    ChangeTracker tracker(*this);
    json reports = json::array();
    for (const auto& instruction : *instructions) {
        const json& limit = limit_of(instruction);
        // Noted before the order rests in the runner's book.
        tracker.runner(*market, *find_runner(*market, integer_of(instruction, "selectionId").value_or(0),
                                             number_of(instruction, "handicap")));
        Order& order = add_order(market_id, instruction, number_of(limit, "price"), number_of(limit, "size"));
        order.customer_strategy_ref = text_of(params, "customerStrategyRef");
        execute(*market, order, limit, tracker);
        reports.push_back(place_report(instruction, order));
    }
    tracker.collect(changes);
    return with_ref({{"status", "SUCCESS"}, {"marketId", market_id}, {"instructionReports", std::move(reports)}});
}

// Without instructions it cancels every open order of the market, or of all markets when none is
// named. With instructions each one stands alone: a failed one does not undo the others.
json OrderBook::cancel(const json& params, BookChanges& changes) {
    const std::string market_id = text_of(params, "marketId");
    const auto instructions = params.find("instructions");
    const bool cancel_all = instructions == params.end() || !instructions->is_array() || instructions->empty();
    if (!market_id.empty() && !find_market(market_id)) return failure(market_id, "INVALID_MARKET_ID", json::array());
    ChangeTracker tracker(*this);
    if (cancel_all) {
        // The exchange answers at once; what it cancelled is seen on the order stream.
        for (auto& o : orders_)
            if (o.executable() && (market_id.empty() || o.market_id == market_id))
                take_away(o, o.size_remaining(), false, tracker);
        tracker.collect(changes);
        json result = {{"status", "SUCCESS"}, {"instructionReports", json::array()}};
        if (!market_id.empty()) result["marketId"] = market_id;
        return result;
    }
    // Bet ids are only accepted together with their market.
    if (market_id.empty()) return failure("", "INVALID_MARKET_ID", json::array());
    json reports = json::array();
    bool failed = false;
    for (const auto& instruction : *instructions) {
        Order* o = find_order(text_of(instruction, "betId"));
        // An unknown bet, one of another market and a finished one get the same code. A bet fully
        // cancelled earlier in the same request also ends up here.
        if (!o || o->market_id != market_id || !o->executable()) {
            failed = true;
            reports.push_back({{"status", "FAILURE"}, {"errorCode", "BET_TAKEN_OR_LAPSED"}, {"instruction", instruction}});
            continue;
        }
        const double reduction = number_of(instruction, "sizeReduction", 0);
        // With 10 remaining, a reduction of 4 cancels 4 and one of 25 cancels 10; a missing or
        // zero reduction cancels all 10.
        const double cancelled = reduction > 0 ? std::min(round2(reduction), o->size_remaining()) : o->size_remaining();
        take_away(*o, cancelled, false, tracker);
        reports.push_back({{"status", "SUCCESS"},
                           {"instruction", instruction},
                           {"sizeCancelled", cancelled},
                           {"cancelledDate", iso_time(whole_seconds(o->cancelled_ms))}});
    }
    // Collected before the failure check, because the cancels that succeeded stay in force.
    tracker.collect(changes);
    if (failed) return failure(market_id, "PROCESSED_WITH_ERRORS", std::move(reports));
    return {{"status", "SUCCESS"}, {"marketId", market_id}, {"instructionReports", std::move(reports)}};
}

// Cancels what is left of a bet and places that amount at the new price as a new bet. An order of
// 10 with 4 matched keeps its 4 and has 6 cancelled; the new one has size 6. Being appended, the
// new bet queues behind orders already resting at its price.
json OrderBook::replace(const json& params, BookChanges& changes) {
    const std::string market_id = text_of(params, "marketId");
    Market* market = find_market(market_id);
    const auto instructions = params.find("instructions");
    if (!market) return failure(market_id, "INVALID_MARKET_ID", json::array());
    if (instructions == params.end() || !instructions->is_array() || instructions->empty())
        return failure(market_id, "INVALID_ORDER", json::array());
    if (market->status != "OPEN") return failure(market_id, "MARKET_NOT_OPEN_FOR_BETTING", json::array());
    ChangeTracker tracker(*this);
    json reports = json::array();
    bool failed = false;
    for (const auto& instruction : *instructions) {
        Order* o = find_order(text_of(instruction, "betId"));
        const double new_price = number_of(instruction, "newPrice");
        // The price is checked before anything is cancelled, so a bad one leaves the old bet in
        // the market.
        if (!o || o->market_id != market_id || !o->executable() || !on_price_ladder(new_price)) {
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
        // Read before take_away, which brings the remaining size down to 0.
        const double cancelled = o->size_remaining();
        take_away(*o, cancelled, false, tracker);
        // Built in the shape of a client instruction so that the new bet goes through the same
        // steps and report as in place. It carries no timeInForce, so an unmatched rest stays in
        // the book.
        json placed_instruction = {
            {"selectionId", o->selection_id},
            {"limitOrder", {{"size", cancelled}, {"price", new_price}, {"persistenceType", o->persistence}}},
            {"orderType", "LIMIT"},
            {"side", o->side}};
        if (o->handicap != 0) placed_instruction["handicap"] = o->handicap;
        // Copied before add_order appends to the list, so that nothing is read through `o`
        // afterwards.
        const std::string old_bet = o->bet_id;
        const std::string strategy = o->customer_strategy_ref;
        const int64_t cancelled_ms = o->cancelled_ms;
        Order& fresh = add_order(market_id, placed_instruction, new_price, cancelled);
        fresh.customer_strategy_ref = strategy;
        execute(*market, fresh, placed_instruction["limitOrder"], tracker);
        reports.push_back({{"status", "SUCCESS"},
                           {"cancelInstructionReport", {{"status", "SUCCESS"},
                                                        {"instruction", {{"betId", old_bet}}},
                                                        {"sizeCancelled", cancelled},
                                                        {"cancelledDate", iso_time(whole_seconds(cancelled_ms))}}},
                           {"placeInstructionReport", place_report(placed_instruction, fresh)}});
    }
    tracker.collect(changes);
    if (failed) return failure(market_id, "PROCESSED_WITH_ERRORS", std::move(reports));
    return {{"status", "SUCCESS"}, {"marketId", market_id}, {"instructionReports", std::move(reports)}};
}

// Changes only what should happen to the unmatched part later. Price, size and queue position stay
// as they are, so the order is noted but not its runner.
json OrderBook::update(const json& params, BookChanges& changes) {
    const std::string market_id = text_of(params, "marketId");
    const auto instructions = params.find("instructions");
    if (!find_market(market_id)) return failure(market_id, "INVALID_MARKET_ID", json::array());
    if (instructions == params.end() || !instructions->is_array() || instructions->empty())
        return failure(market_id, "INVALID_ORDER", json::array());
    ChangeTracker tracker(*this);
    json reports = json::array();
    bool failed = false;
    for (const auto& instruction : *instructions) {
        Order* o = find_order(text_of(instruction, "betId"));
        const std::string persistence = text_of(instruction, "newPersistenceType");
        std::string code;
        // The state of the bet is judged first, then the new value; asking for the value it
        // already has is a failure too.
        if (!o || o->market_id != market_id || !o->executable()) code = "BET_TAKEN_OR_LAPSED";
        else if (persistence != "LAPSE" && persistence != "PERSIST" && persistence != "MARKET_ON_CLOSE")
            code = "INVALID_PERSISTENCE_TYPE";
        else if (persistence == o->persistence) code = "NO_ACTION_REQUIRED";
        if (!code.empty()) {
            failed = true;
            reports.push_back({{"status", "FAILURE"}, {"errorCode", code}, {"instruction", instruction}});
            continue;
        }
        tracker.order(*o);
        o->persistence = persistence;
        reports.push_back({{"status", "SUCCESS"}, {"instruction", instruction}});
    }
    tracker.collect(changes);
    if (failed) return failure(market_id, "PROCESSED_WITH_ERRORS", std::move(reports));
    return {{"status", "SUCCESS"}, {"marketId", market_id}, {"instructionReports", std::move(reports)}};
}

// Filters combine: an order must pass each one that is given, and an empty or missing list does
// not filter. Results come in placement order.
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
    // Negative numbers are raised to 0 before the cast, since converting a negative double to
    // size_t is undefined.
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
        // Counts only orders that passed the filters. With fromRecord 2, recordCount 2 and five
        // such orders, the first two are skipped, the next two are returned, and the fifth sets
        // `more`.
        if (matched++ < from) continue;
        if (current.size() >= count) {
            more = true;
            break;
        }
        current.push_back(current_order(o));
    }
    return {{"currentOrders", std::move(current)}, {"moreAvailable", more}};
}

// Lapses the market's open orders: all of them, or only those with LAPSE persistence, leaving
// PERSIST and MARKET_ON_CLOSE in the book.
void OrderBook::lapse(const std::string& market_id, bool all, BookChanges& changes) {
    ChangeTracker tracker(*this);
    for (auto& o : orders_)
        if (o.market_id == market_id && o.executable() && (all || o.persistence == "LAPSE"))
            take_away(o, o.size_remaining(), true, tracker);
    tracker.collect(changes);
}

// Gives the full order state per market and runner, finished orders included.
std::vector<MarketOrders> OrderBook::image() const {
    std::vector<MarketOrders> out;
    for (const auto& [key, indices] : by_runner_) {
        // Starts a new market whenever the id changes, so by_runner_ must yield the runners of one
        // market next to each other; otherwise the market would appear twice.
        if (out.empty() || out.back().market_id != key.market_id) out.push_back({key.market_id, {}, false});
        const auto all = orders_of(key);
        RunnerOrders r;
        r.selection_id = key.selection_id;
        r.handicap = key.handicap;
        for (const Order* o : all) r.all.push_back(stream_order(*o));
        r.mb = matched_levels(all, "BACK");
        r.ml = matched_levels(all, "LAY");
        out.back().runners.push_back(std::move(r));
    }
    return out;
}

// Answers in seconds and changes nothing. An unknown or closed market gives 0, as there is no
// placement to hold back.
int OrderBook::placement_delay(const json& params) const {
    const Market* market = nullptr;
    for (const auto& m : markets_)
        if (m.id == text_of(params, "marketId")) market = &m;
    if (!market || market->bet_delay <= 0 || market->status != "OPEN") return 0;
    const auto& models = market->bet_delay_models;
    // Without the PASSIVE model every placement waits the full delay.
    if (std::find(models.begin(), models.end(), "PASSIVE") == models.end()) return market->bet_delay;
    // Passive: only what would match at once waits for the delay.
    const auto instructions = params.find("instructions");
    if (instructions == params.end() || !instructions->is_array()) return market->bet_delay;
    for (const auto& instruction : *instructions) {
        const auto selection = instruction.is_object() ? integer_of(instruction, "selectionId") : std::nullopt;
        // An instruction that cannot be judged counts as one that would match, and one such
        // instruction holds the whole request.
        if (!selection) return market->bet_delay;
        const Runner* runner = find_runner(*market, *selection,
                                           number_of(instruction, "handicap"));
        if (!runner) return market->bet_delay;
        // A stand-alone order with just the side and price that matchable reads; it never enters
        // the book. The large amount only lifts the cap, as the sole question is whether anything
        // would match. In the sample market a BACK at 2.0 on Home meets 150 and waits, while one
        // at 2.02 meets nothing and does not.
        Order probe;
        probe.side = text_of(instruction, "side");
        probe.price = round2(number_of(limit_of(instruction), "price"));
        if (matchable(*market, *runner, probe, 1e9) > 0) return market->bet_delay;
    }
    return 0;
}

}  // namespace fake_exchange
