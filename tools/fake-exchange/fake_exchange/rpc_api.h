#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "fake_exchange/book_changes.h"
#include "fake_exchange/exchange_state.h"

namespace fake_exchange {

// What one JSON-RPC call answers: a result, or the code of an APINGException.
struct RpcOutcome {
    nlohmann::json result;
    std::string exception_code;
    bool unknown_method = false;
};

// The betting API ("SportsAPING/v1.0/..."). The caller holds `state.mutex`; what the call changed
// in the books, for the streams, is appended to `changes`.
RpcOutcome call_betting(ExchangeState& state, const std::string& method, const nlohmann::json& params,
                        BookChanges& changes);

// The account API ("AccountAPING/v1.0/..."). The caller holds `state.mutex`.
RpcOutcome call_account(ExchangeState& state, const std::string& method, const nlohmann::json& params);

}  // namespace fake_exchange
