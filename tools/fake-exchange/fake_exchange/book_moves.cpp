/*
 * Applies one scripted move to a market: new status and flags, shifted or replaced ladder levels,
 * trades and winners. The whole move is checked first and then carried out under a ChangeTracker,
 * which is shown the market and each runner before they are altered. The effect on the account's
 * orders follows, and the collected changes are handed out at the very end.
 */
#include <algorithm>

#include "fake_exchange/change_tracker.h"
#include "fake_exchange/clock_text.h"
#include "fake_exchange/order_book.h"
#include "fake_exchange/stream_protocol.h"

namespace fake_exchange {
namespace {

// Every level of one side moved along the ladder; levels that meet at its ends are added up.
std::vector<PriceSize> walked(const std::vector<PriceSize>& levels, int ticks, bool descending) {
    std::vector<PriceSize> out;
    for (const auto& l : levels) add_to_level(out, ladder_step(l.price, ticks), l.size, descending);
    return out;
}

}  // namespace

util::Result<util::Unit> OrderBook::move(const MarketMove& move, BookChanges& changes) {
    Market* market = find_market(move.market_id);
    if (!market) return util::err("no market " + move.market_id);
    // All runners and winners are looked up before anything is altered, so a refused move leaves
    // the market as it was.
    for (const auto& r : move.runners)
        if (!find_runner(*market, r.selection_id, r.handicap))
            return util::err("no runner " + std::to_string(r.selection_id) + " in market " + move.market_id);
    for (const int64_t winner : move.winners)
        if (std::none_of(market->runners.begin(), market->runners.end(),
                         [&](const Runner& r) { return r.selection_id == winner; }))
            return util::err("no runner " + std::to_string(winner) + " in market " + move.market_id);

    ChangeTracker tracker(*this);
    tracker.definition(*market);
    const auto definition_before = stream::market_definition(*market);
    // after_status_change needs the old values to tell a market that has just closed or gone in
    // play from one that already had.
    const bool was_in_play = market->in_play, was_closed = market->status == "CLOSED";
    if (move.status) market->status = *move.status;
    if (move.in_play) market->in_play = *move.in_play;
    if (move.bet_delay) market->bet_delay = *move.bet_delay;
    for (const auto& m : move.runners) {
        Runner& runner = *find_runner(*market, m.selection_id, m.handicap);
        tracker.runner(*market, runner);
        // The walk comes before the explicit levels, so levels named in the move end up at exactly
        // the prices it gives and are not shifted.
        if (m.walk_ticks != 0) {
            runner.available_to_back = walked(runner.available_to_back, m.walk_ticks, true);
            runner.available_to_lay = walked(runner.available_to_lay, m.walk_ticks, false);
        }
        for (const auto& l : m.available_to_back) set_level(runner.available_to_back, round2(l.price), l.size, true);
        for (const auto& l : m.available_to_lay) set_level(runner.available_to_lay, round2(l.price), l.size, false);
        // Traded sizes add to what is already there, unlike the offers above, which are set. With
        // several trades in one move, the last in the list decides the last traded price.
        for (const auto& l : m.traded) {
            add_to_level(runner.traded, round2(l.price), l.size, false);
            runner.total_matched = round2(runner.total_matched + l.size);
            runner.last_price_traded = round2(l.price);
            market->last_match_ms = wall_ms();
        }
        // Reads the status set earlier in this move, so a move that suspends the market skips this
        // and one that reopens it does not.
        if (market->status == "OPEN") cross(*market, runner, tracker);
    }
    // Naming winners closes the market whatever status the move asked for. It comes after the
    // runner changes, so orders can still be matched in the same move that settles the market.
    if (!move.winners.empty()) {
        market->status = "CLOSED";
        for (auto& r : market->runners) {
            const bool won = std::find(move.winners.begin(), move.winners.end(), r.selection_id) != move.winners.end();
            r.status = won ? "WINNER" : "LOSER";
        }
        market->settled_time = iso_time(wall_ms());
    }
    // The version rises by one per move, however many definition fields differ, and stays put when
    // only prices moved.
    if (stream::market_definition(*market) != definition_before) ++market->version;

    after_status_change(*market, was_in_play, was_closed, tracker);
    tracker.collect(changes);
    return util::Unit{};
}

// Shared by scripted moves and replayed lines. Closing takes away what remains of every executable
// order in the market; going in play does so only for orders whose persistence is LAPSE. A market
// that was already closed or in play triggers nothing again.
void OrderBook::after_status_change(Market& market, bool was_in_play, bool was_closed, ChangeTracker& tracker) {
    const bool closes = market.status == "CLOSED" && !was_closed;
    for (auto& o : orders_) {
        if (o.market_id != market.id || !o.executable()) continue;
        if (closes || (market.in_play && !was_in_play && o.persistence == "LAPSE"))
            take_away(o, o.size_remaining(), true, tracker);
    }
    // The close is reported for the account only if it has an order in this market; a fully
    // matched one counts as well.
    if (closes && std::any_of(orders_.begin(), orders_.end(), [&](const Order& o) { return o.market_id == market.id; }))
        tracker.closed(market.id);
}

}  // namespace fake_exchange
