/*
 * Compares the order book before and after one operation and turns the differences into market and
 * order deltas. A caller must note a runner, order or definition before changing it, because the
 * snapshot is read from the live book during the call. Later notes for the same key keep the first
 * snapshot, so several changes within an operation collapse into one before/after difference.
 * Collecting leaves the notes as they are and appends to the caller's result, markets first and
 * orders after.
 */
#include "fake_exchange/change_tracker.h"

#include <algorithm>

#include "fake_exchange/order_json.h"
#include "fake_exchange/stream_protocol.h"

namespace fake_exchange {
namespace {

std::map<double, double> as_map(const std::vector<PriceSize>& levels) {
    std::map<double, double> out;
    for (const auto& l : levels) out[l.price] = l.size;
    return out;
}

// The levels whose size differs, with their new size (0 for a level that is gone).
std::map<double, double> changed_levels(const std::vector<PriceSize>& before, const std::vector<PriceSize>& after) {
    const auto was = as_map(before), now = as_map(after);
    std::map<double, double> out;
    // Before {2.0: 10, 2.2: 5} and after {2.0: 7, 2.4: 3} give {2.0: 7, 2.2: 0, 2.4: 3}: this loop
    // adds the 2.2 entry, the next one the other two.
    for (const auto& [price, size] : was)
        if (!now.count(price)) out[price] = 0;
    // Sizes are compared exactly, with no tolerance.
    for (const auto& [price, size] : now)
        if (const auto it = was.find(price); it == was.end() || it->second != size) out[price] = size;
    return out;
}

// The result points into `markets`, so it holds only while that vector is not resized; null means
// the id is unknown.
const Market* market_of(const std::vector<Market>& markets, const std::string& id) {
    for (const auto& m : markets)
        if (m.id == id) return &m;
    return nullptr;
}

}  // namespace

void ChangeTracker::runner(const Market& market, const Runner& runner) {
    const RunnerKey key{market.id, runner.selection_id, runner.handicap};
    // A second snapshot would already contain part of the operation's own changes, so the first
    // one stays.
    for (const auto& r : runners_)
        if (r.key == key) return;
    if (std::find(markets_.begin(), markets_.end(), market.id) == markets_.end()) markets_.push_back(market.id);
    runners_.push_back({key, book_.view(market, runner)});
}

void ChangeTracker::order(const Order& order) {
    const RunnerKey key{order.market_id, order.selection_id, order.handicap};
    auto it = std::find_if(orders_.begin(), orders_.end(), [&](const OrdersBefore& o) { return o.key == key; });
    if (it == orders_.end()) {
        // These are the runner's matched levels over all its orders, taken before the first noted
        // order changes.
        const auto all = book_.orders_of(key);
        orders_.push_back({key, matched_levels(all, "BACK"), matched_levels(all, "LAY"), {}});
        // push_back may have moved the elements, which leaves the old iterator unusable.
        it = orders_.end() - 1;
    }
    // Only the id is kept; the order's contents are read from the book when collecting.
    if (std::find(it->bet_ids.begin(), it->bet_ids.end(), order.bet_id) == it->bet_ids.end())
        it->bet_ids.push_back(order.bet_id);
}

void ChangeTracker::definition(const Market& market) {
    if (definitions_.count(market.id)) return;
    if (std::find(markets_.begin(), markets_.end(), market.id) == markets_.end()) markets_.push_back(market.id);
    definitions_[market.id] = stream::market_definition(market);
}

void ChangeTracker::closed(const std::string& market_id) {
    if (std::find(closed_.begin(), closed_.end(), market_id) == closed_.end()) closed_.push_back(market_id);
}

void ChangeTracker::collect(BookChanges& out) const {
    collect_markets(out);
    collect_orders(out);
}

void ChangeTracker::collect_markets(BookChanges& out) const {
    for (const auto& id : markets_) {
        const Market* market = market_of(book_.markets_, id);
        if (!market) continue;
        MarketDelta delta{id, std::nullopt, {}, std::nullopt};
        if (const auto it = definitions_.find(id); it != definitions_.end()) {
            auto now = stream::market_definition(*market);
            if (now != it->second) delta.definition = std::move(now);
        }
        bool tv_changed = false;
        for (const auto& before : runners_) {
            if (before.key.market_id != id) continue;
            const Runner* runner = find_runner(*market, before.key.selection_id, before.key.handicap);
            if (!runner) continue;
            RunnerDelta d;
            d.after = book_.view(*market, *runner);
            d.atb = changed_levels(before.view.atb, d.after.atb);
            d.atl = changed_levels(before.view.atl, d.after.atl);
            d.trd = changed_levels(before.view.trd, d.after.trd);
            d.ltp_changed = d.after.ltp != before.view.ltp;
            d.tv_changed = d.after.tv != before.view.tv;
            tv_changed = tv_changed || d.tv_changed;
            // A runner that was noted but ended up as it began sends nothing.
            if (d.atb.empty() && d.atl.empty() && d.trd.empty() && !d.ltp_changed && !d.tv_changed) continue;
            delta.runners.push_back(std::move(d));
        }
        if (tv_changed) {
            double tv = 0;
            // The market total covers every runner of the market, noted or not, and is summed only
            // when some noted runner's own total moved.
            for (const auto& r : market->runners) tv += matched_total(r);
            delta.tv = round2(tv);
        }
        if (delta.definition || !delta.runners.empty()) out.markets.push_back(std::move(delta));
    }
}

void ChangeTracker::collect_orders(BookChanges& out) const {
    // Runners of one market share its open entry, while a closing entry is never reused. The
    // reference is valid only until the next push_back, so it is used at once.
    auto market_entry = [&](const std::string& id) -> MarketOrders& {
        for (auto& m : out.orders)
            if (m.market_id == id && !m.closed) return m;
        out.orders.push_back({id, {}, false});
        return out.orders.back();
    };
    // Unlike a market runner, a noted order's runner is reported even when its matched levels did
    // not move, since another part of the order may have.
    for (const auto& before : orders_) {
        const auto all = book_.orders_of(before.key);
        RunnerOrders r;
        r.selection_id = before.key.selection_id;
        r.handicap = before.key.handicap;
        for (const Order* o : all) {
            r.all.push_back(stream_order(*o));
            if (std::find(before.bet_ids.begin(), before.bet_ids.end(), o->bet_id) != before.bet_ids.end())
                r.changed.push_back(stream_order(*o));
        }
        r.mb = matched_levels(all, "BACK");
        r.ml = matched_levels(all, "LAY");
        r.mb_changed = changed_levels(before.mb, r.mb);
        r.ml_changed = changed_levels(before.ml, r.ml);
        market_entry(before.key.market_id).runners.push_back(std::move(r));
    }
    // Closing entries stand apart and come last, after the final order changes of the same market.
    for (const auto& id : closed_) out.orders.push_back({id, {}, true});
}

}  // namespace fake_exchange
