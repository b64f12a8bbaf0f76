#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/model.h"
#include "fake_exchange/order_book.h"

namespace fake_exchange {

// listClearedOrders' SETTLED entries the account's own trading earned: one per order with
// something matched in a settled market (its runners WINNER or LOSER), with its profit or loss.
// `params` may narrow them by `marketIds`; other bet statuses have none.
nlohmann::json settled_orders(const std::vector<Market>& markets, const OrderBook& book, const nlohmann::json& params);

}  // namespace fake_exchange
