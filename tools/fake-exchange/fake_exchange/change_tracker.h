#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/book_changes.h"
#include "fake_exchange/order_book.h"

namespace fake_exchange {

// Notes what an operation is about to change and, at its end, tells what did change by
// comparing with the book as it is then. Everything is noted before it is changed.
class ChangeTracker {
public:
    explicit ChangeTracker(const OrderBook& book) : book_(book) {}

    void runner(const Market& market, const Runner& runner);
    void order(const Order& order);
    void definition(const Market& market);
    void closed(const std::string& market_id);
    void collect(BookChanges& out) const;

private:
    struct RunnerBefore {
        RunnerKey key;
        RunnerView view;
    };
    struct OrdersBefore {
        RunnerKey key;
        std::vector<PriceSize> mb, ml;
        std::vector<std::string> bet_ids;
    };

    void collect_markets(BookChanges& out) const;
    void collect_orders(BookChanges& out) const;

    const OrderBook& book_;
    std::vector<std::string> markets_;  // in the order they were first touched
    std::vector<RunnerBefore> runners_;
    std::map<std::string, nlohmann::ordered_json> definitions_;
    std::vector<OrdersBefore> orders_;
    std::vector<std::string> closed_;
};

}  // namespace fake_exchange
