#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/order_book.h"

namespace fake_exchange {

// Dates of orders and matches, as the exchange gives them: whole seconds.
int64_t whole_seconds(int64_t epoch_ms);

// An order as the order stream's "uo" entries carry it.
nlohmann::ordered_json stream_order(const Order& order);
// The runner's matched amounts by price on one side ("mb" or "ml").
std::vector<PriceSize> matched_levels(const std::vector<const Order*>& orders, const std::string& side);

// The JSON-RPC forms: placeOrders' instruction report, listCurrentOrders' entry, and
// listMarketBook's runner orders and matches.
nlohmann::json place_report(const nlohmann::json& instruction, const Order& order);
nlohmann::json current_order(const Order& order);
nlohmann::json book_order(const Order& order);
// matchProjection NO_ROLLUP, ROLLED_UP_BY_PRICE or ROLLED_UP_BY_AVG_PRICE.
nlohmann::json book_matches(const std::vector<const Order*>& orders, const std::string& projection);

}  // namespace fake_exchange
