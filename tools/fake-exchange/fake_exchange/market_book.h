#pragma once

#include <nlohmann/json.hpp>

#include "fake_exchange/exchange_state.h"

namespace fake_exchange {

// listMarketBook's answer: the asked markets with the prices the price projection selects
// (EX_BEST_OFFERS to its depth, EX_ALL_OFFERS, EX_TRADED; no virtual prices) and, with an
// order projection, the account's orders on each runner and, with a match projection, their
// matches. The caller holds `state.mutex`.
nlohmann::json market_book(const ExchangeState& state, const nlohmann::json& params);

}  // namespace fake_exchange
