#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/book_changes.h"
#include "fake_exchange/model.h"
#include "fake_exchange/price_ladder.h"
#include "util/result.h"

namespace fake_exchange {

struct Fill {
    double price = 0;
    double size = 0;
    int64_t ms = 0;
    std::string match_id;
};

struct Order {
    std::string bet_id;
    std::string market_id;
    int64_t selection_id = 0;
    double handicap = 0;
    std::string side;         // BACK or LAY
    std::string persistence;  // LAPSE, PERSIST or MARKET_ON_CLOSE
    double price = 0;
    double size = 0;
    std::vector<Fill> fills;
    double size_lapsed = 0;
    double size_cancelled = 0;
    double size_voided = 0;
    bool killed = false;  // a fill-or-kill order that could not be filled as asked
    int64_t placed_ms = 0;
    int64_t matched_ms = 0;
    int64_t cancelled_ms = 0;
    int64_t lapsed_ms = 0;
    std::string customer_order_ref;
    std::string customer_strategy_ref;

    double size_matched() const;
    double size_remaining() const;
    double average_price_matched() const;
    bool executable() const { return size_remaining() > size_epsilon; }
};

// The runner a market's order or offer belongs to.
struct RunnerKey {
    std::string market_id;
    int64_t selection_id = 0;
    double handicap = 0;
    auto operator<=>(const RunnerKey&) const = default;
};

class ChangeTracker;

// One exchange: the markets' books (others' money in the scenario's markets) and the account's
// orders, which rest in those books as offered money until they are matched, cancelled or
// lapsed. An order matches others' money first, then resting orders in the order they were
// placed. Every operation reports what it changed, for both streams, through `changes`.
class OrderBook {
public:
    explicit OrderBook(std::vector<Market>& markets) : markets_(markets) {}

    nlohmann::json place(const nlohmann::json& params, BookChanges& changes);
    nlohmann::json cancel(const nlohmann::json& params, BookChanges& changes);
    nlohmann::json replace(const nlohmann::json& params, BookChanges& changes);
    nlohmann::json update(const nlohmann::json& params, BookChanges& changes);
    nlohmann::json list_current(const nlohmann::json& params) const;
    // Lapses the market's unmatched orders: the LAPSE ones, or all of them.
    void lapse(const std::string& market_id, bool all, BookChanges& changes);
    // A market moving by itself: status, in-play, bet delay, others' prices, a settlement.
    util::Result<util::Unit> move(const MarketMove& move, BookChanges& changes);
    // A replayed market stream line ("mcm") taken into the books: others' offers and traded
    // volume as recorded, the market definition, a market an image brings. Resting orders the
    // recorded prices reach are matched.
    void replay(const nlohmann::json& line, BookChanges& changes);
    // What a connection that was sent the line as recorded must be sent after it for its view
    // to be the book: the account's resting money and traded volume on the levels it names (on
    // every level for an image).
    std::vector<MarketDelta> replay_overlay(const nlohmann::json& line) const;
    // Seconds the exchange holds these placement parameters before matching them.
    int placement_delay(const nlohmann::json& params) const;

    // What the market stream shows of a runner, and the order stream's image.
    RunnerView view(const Market& market, const Runner& runner) const;
    std::vector<MarketOrders> image() const;
    const std::deque<Order>& orders() const { return orders_; }
    std::vector<const Order*> orders_of(const RunnerKey& key) const;

    static constexpr size_t max_orders = 100'000;
    static constexpr size_t max_markets = 10'000;

private:
    friend class ChangeTracker;

    Market* find_market(const std::string& id);
    Order* find_order(const std::string& bet_id);
    std::string validate(const Market& market, const nlohmann::json& instruction) const;
    Order& add_order(const std::string& market_id, const nlohmann::json& instruction, double price, double size);
    // Matches as much of the order as the book allows; what is left rests.
    void execute(Market& market, Order& order, const nlohmann::json& limit, ChangeTracker& tracker);
    double matchable(const Market& market, const Runner& runner, const Order& taker, double wanted) const;
    void match(Market& market, Runner& runner, Order& taker, ChangeTracker& tracker);
    void trade(Market& market, Runner& runner, double price, double size);
    // Resting orders matched by others' money that now reaches their prices.
    void cross(Market& market, Runner& runner, ChangeTracker& tracker);
    void take_away(Order& order, double size, bool lapsed, ChangeTracker& tracker);
    // Lapses what the market's turning in play or closing lapses.
    void after_status_change(Market& market, bool was_in_play, bool was_closed, ChangeTracker& tracker);
    void replay_market(const nlohmann::json& mc, ChangeTracker& tracker);
    std::vector<Order*> resting(const RunnerKey& key);
    std::vector<const Order*> resting(const RunnerKey& key) const;
    std::string next_match_id() { return std::to_string(next_match_id_++); }

    std::vector<Market>& markets_;
    std::deque<Order> orders_;  // stable references while orders are added
    std::map<RunnerKey, std::vector<size_t>> by_runner_;
    std::set<std::string> customer_refs_;
    int64_t next_bet_id_ = 300'000'000'001;
    int64_t next_match_id_ = 400'000'000'001;
};

Runner* find_runner(Market& market, int64_t selection_id, double handicap);
const Runner* find_runner(const Market& market, int64_t selection_id, double handicap);

}  // namespace fake_exchange
