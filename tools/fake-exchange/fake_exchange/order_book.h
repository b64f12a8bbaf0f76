#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/model.h"

namespace fake_exchange {

struct Order {
    std::string bet_id;
    std::string market_id;
    int64_t selection_id = 0;
    double handicap = 0;
    std::string side;         // BACK or LAY
    std::string persistence;  // LAPSE, PERSIST or MARKET_ON_CLOSE
    double price = 0;
    double size = 0;
    std::vector<PriceSize> fills;
    double size_lapsed = 0;
    double size_cancelled = 0;
    double size_voided = 0;
    int64_t placed_ms = 0;
    int64_t matched_ms = 0;
    int64_t cancelled_ms = 0;
    int64_t lapsed_ms = 0;
    std::string customer_order_ref;
    std::string customer_strategy_ref;

    double size_matched() const;
    double size_remaining() const;
    double average_price_matched() const;
    bool executable() const { return size_remaining() > 1e-9; }
};

// The account's orders on the configured markets. Orders match at once against the markets'
// available prices; what does not match waits until it is cancelled, replaced or lapsed.
// Every change is reported as order-stream market changes ("oc" entries) through `changes`.
class OrderBook {
public:
    explicit OrderBook(std::vector<Market>& markets) : markets_(markets) {}

    nlohmann::json place(const nlohmann::json& params, nlohmann::json& changes);
    nlohmann::json cancel(const nlohmann::json& params, nlohmann::json& changes);
    nlohmann::json replace(const nlohmann::json& params, nlohmann::json& changes);
    nlohmann::json update(const nlohmann::json& params, nlohmann::json& changes);
    nlohmann::json list_current(const nlohmann::json& params) const;
    // Lapses every unmatched LAPSE order of the market (the market turned in play or closed).
    void lapse(const std::string& market_id, nlohmann::json& changes);
    // The "oc" list of an order-stream image.
    nlohmann::json image() const;
    const std::deque<Order>& orders() const { return orders_; }

    static constexpr size_t max_orders = 100'000;

private:
    Market* find_market(const std::string& id);
    Order* find_order(const std::string& bet_id);
    std::string validate(const Market& market, const nlohmann::json& instruction) const;
    Order& add_order(const std::string& market_id, const nlohmann::json& instruction, double price, double size);
    void match(Market& market, Order& order);
    nlohmann::json place_report(const nlohmann::json& instruction, const Order& order) const;
    void report(const Order& order, nlohmann::json& changes) const;
    nlohmann::json runner_change(const std::string& market_id, int64_t selection_id, double handicap,
                                 const std::vector<const Order*>& updated) const;

    std::vector<Market>& markets_;
    std::deque<Order> orders_;  // stable references while orders are added
    std::set<std::string> customer_refs_;
    int64_t next_bet_id_ = 300'000'000'001;
};

}  // namespace fake_exchange
