/*
 * Feeds recorded stream lines into the order book. `replay` walks the market changes of a line and
 * replay_market applies each of them to the stored market, creating it if its definition comes
 * along. replay_overlay changes nothing: it works out where the account's own money must be added
 * to the sizes a recorded line shows. Fields that are missing or of the wrong type are skipped
 * throughout, which the `member` helper makes possible.
 */
#include <map>

#include "fake_exchange/change_tracker.h"
#include "fake_exchange/clock_text.h"
#include "fake_exchange/order_book.h"

namespace fake_exchange {
namespace {

using nlohmann::json;

// A missing key gives a reference to a shared null value, for which every type test answers false,
// so callers can test a field without checking first that it exists. Otherwise the reference
// points into `j`.
const json& member(const json& j, const char* key) {
    static const json none;
    const auto it = j.find(key);
    return it == j.end() ? none : *it;
}

// [[price, size], ...] of a recorded line, unreadable levels left out.
std::vector<PriceSize> recorded_levels(const json& j) {
    // Prices are rounded because levels are matched by exact price, for instance as map keys in
    // replay_overlay. Sizes are kept as recorded.
    std::vector<PriceSize> out;
    if (!j.is_array()) return out;
    for (const auto& l : j)
        if (l.is_array() && l.size() == 2 && l[0].is_number() && l[1].is_number())
            out.push_back({round2(l[0].get<double>()), l[1].get<double>()});
    return out;
}

// Adds the runner if the market lacks it. That can reallocate the vector, so a reference obtained
// from an earlier call must not be used after the next one.
Runner& runner_in(Market& market, int64_t id, double handicap) {
    if (Runner* r = find_runner(market, id, handicap)) return *r;
    Runner fresh;
    fresh.selection_id = id;
    fresh.handicap = handicap;
    market.runners.push_back(std::move(fresh));
    return market.runners.back();
}

// Overwrites only the fields that are present with the expected type, so a partial definition
// leaves the rest of the market as it was.
void take_definition(Market& market, const json& d) {
    auto text = [&](const char* key, std::string& out) {
        if (member(d, key).is_string()) out = member(d, key).get<std::string>();
    };
    text("status", market.status);
    text("marketType", market.market_type);
    text("eventId", market.event_id);
    text("eventTypeId", market.event_type_id);
    text("marketTime", market.start_time);
    text("countryCode", market.country_code);
    text("timezone", market.timezone);
    if (member(d, "inPlay").is_boolean()) market.in_play = d["inPlay"].get<bool>();
    if (member(d, "betDelay").is_number_integer()) market.bet_delay = d["betDelay"].get<int>();
    if (member(d, "version").is_number_integer()) market.version = d["version"].get<int64_t>();
    if (member(d, "settledTime").is_string()) market.settled_time = d["settledTime"].get<std::string>();
    if (!member(d, "runners").is_array()) return;
    for (const auto& r : d["runners"]) {
        if (!member(r, "id").is_number_integer()) continue;
        // A runner without a numeric "hc" is taken to have handicap 0, the same rule as for the
        // runner changes further down.
        Runner& runner = runner_in(market, r["id"].get<int64_t>(), member(r, "hc").is_number() ? r["hc"].get<double>() : 0);
        if (member(r, "status").is_string()) runner.status = r["status"].get<std::string>();
    }
}

}  // namespace

void OrderBook::replay(const json& line, BookChanges& changes) {
    if (!member(line, "mc").is_array()) return;
    // One tracker covers the whole line, so the changes of all its markets are collected together
    // after the last one has been applied.
    ChangeTracker tracker(*this);
    for (const auto& mc : line["mc"])
        if (mc.is_object() && member(mc, "id").is_string()) replay_market(mc, tracker);
    tracker.collect(changes);
}

// Expects an object with a string "id", which `replay` has checked. A market that is unknown and
// has no definition, or would exceed max_markets, is ignored.
void OrderBook::replay_market(const json& mc, ChangeTracker& tracker) {
    const std::string id = mc["id"].get<std::string>();
    const json& definition = member(mc, "marketDefinition");
    Market* market = find_market(id);
    if (!market) {
        // A market the recording brings with its definition is one the exchange has.
        if (!definition.is_object() || markets_.size() >= max_markets) return;
        Market fresh;
        fresh.id = id;
        markets_.push_back(std::move(fresh));
        // The pointer is taken after push_back, since growing the vector may move its elements.
        market = &markets_.back();
    }
    // Must be read before take_definition overwrites the status and the in-play flag, or the
    // transition would be missed.
    const bool was_in_play = market->in_play, was_closed = market->status == "CLOSED";
    tracker.definition(*market);
    // An image replaces what was known, so every runner is emptied, including those the line does
    // not name. A missing "img" compares as null and is not equal to true.
    if (member(mc, "img") == true)
        for (auto& r : market->runners) {
            tracker.runner(*market, r);
            r.available_to_back.clear();
            r.available_to_lay.clear();
            r.traded.clear();
            r.total_matched = 0;
            r.last_price_traded.reset();
        }
    // The definition goes in before the runner changes, because the check for an open market below
    // has to see the new status.
    if (definition.is_object()) take_definition(*market, definition);
    if (member(mc, "rc").is_array())
        for (const auto& rc : mc["rc"]) {
            if (!member(rc, "id").is_number_integer()) continue;
            Runner& runner =
                runner_in(*market, rc["id"].get<int64_t>(), member(rc, "hc").is_number() ? rc["hc"].get<double>() : 0);
            tracker.runner(*market, runner);
            for (const auto& l : recorded_levels(member(rc, "atb"))) set_level(runner.available_to_back, l.price, l.size, true);
            for (const auto& l : recorded_levels(member(rc, "atl"))) set_level(runner.available_to_lay, l.price, l.size, false);
            // A recorded traded size replaces the stored one at that price, whereas a scripted
            // move adds to it.
            for (const auto& l : recorded_levels(member(rc, "trd"))) set_level(runner.traded, l.price, l.size, false);
            if (member(rc, "ltp").is_number()) runner.last_price_traded = round2(rc["ltp"].get<double>());
            if (member(rc, "tv").is_number()) runner.total_matched = round2(rc["tv"].get<double>());
            // Runs once all of this runner's ladders are up to date, so that matching does not see
            // a half-applied line.
            if (market->status == "OPEN") cross(*market, runner, tracker);
        }
    after_status_change(*market, was_in_play, was_closed, tracker);
}

// For each market of the line that the book knows, returns the levels and totals that differ from
// the recording because of the account. Runners and markets to which the account adds nothing are
// left out.
std::vector<MarketDelta> OrderBook::replay_overlay(const json& line) const {
    std::vector<MarketDelta> out;
    if (!member(line, "mc").is_array()) return out;
    for (const auto& mc : line["mc"]) {
        if (!mc.is_object() || !member(mc, "id").is_string()) continue;
        const Market* market = nullptr;
        for (const auto& m : markets_)
            if (m.id == mc["id"]) market = &m;
        if (!market) continue;
        const bool image = member(mc, "img") == true;
        MarketDelta delta{market->id, std::nullopt, {}, std::nullopt};
        double account_matched = 0;
        for (const auto& runner : market->runners) {
            // Summed before runners can be skipped below, since the market's total volume covers
            // all of them and not just those the line names.
            account_matched += runner.account_matched;
            const json* rc = nullptr;
            if (member(mc, "rc").is_array())
                for (const auto& r : mc["rc"])
                    if (member(r, "id") == runner.selection_id && (member(r, "hc").is_number() ? r["hc"].get<double>() : 0) == runner.handicap)
                        rc = &r;
            // A runner the line does not name needs attention only in an image, which would
            // otherwise wipe the account's levels.
            if (!rc && !image) continue;
            std::map<double, double> lays, backs;  // the account's money resting at each price
            // A resting lay is an offer that others can back, so the account's lays are added to
            // "atb" and its backs to "atl".
            for (const Order* o : resting({market->id, runner.selection_id, runner.handicap}))
                (o->side == "LAY" ? lays : backs)[o->price] += o->size_remaining();
            RunnerDelta d;
            d.after = view(*market, runner);
            // A level the line names shows its recorded size plus the account's; an image
            // drops every level it does not name, so the account's come again.
            auto overlay = [&](const std::map<double, double>& own, const json& recorded, std::map<double, double>& into) {
                std::map<double, double> named;
                for (const auto& l : recorded_levels(recorded)) named[l.price] = l.size;
                for (const auto& [price, size] : own)
                    if (named.count(price) || image) into[price] = round2(named[price] + size);
            };
            // Stands for the recorded levels when an image does not name the runner; being null,
            // it reads as no levels at all.
            const json none;
            overlay(lays, rc ? member(*rc, "atb") : none, d.atb);
            overlay(backs, rc ? member(*rc, "atl") : none, d.atl);
            std::map<double, double> own_traded;
            for (const auto& l : runner.account_traded) own_traded[l.price] = l.size;
            overlay(own_traded, rc ? member(*rc, "trd") : none, d.trd);
            // The runner's volume is corrected only where the line states one or an image resets
            // it; in an image without "tv" the account's matched amount stands alone.
            if (runner.account_matched > 0 && ((rc && member(*rc, "tv").is_number()) || image)) {
                d.tv_changed = true;
                d.after.tv = round2((rc && member(*rc, "tv").is_number() ? (*rc)["tv"].get<double>() : 0) +
                                    runner.account_matched);
            }
            if (!d.atb.empty() || !d.atl.empty() || !d.trd.empty() || d.tv_changed) delta.runners.push_back(std::move(d));
        }
        // Unlike a runner's volume, the market's is corrected only when the line carries a number
        // for it, image or not.
        if (account_matched > 0 && member(mc, "tv").is_number()) delta.tv = round2(mc["tv"].get<double>() + account_matched);
        if (!delta.runners.empty() || delta.tv) out.push_back(std::move(delta));
    }
    return out;
}

}  // namespace fake_exchange
