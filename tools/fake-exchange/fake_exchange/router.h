#pragma once

#include <nlohmann/json.hpp>

#include "fake_exchange/book_changes.h"
#include "fake_exchange/exchange_state.h"
#include "fake_exchange/http_message.h"

namespace fake_exchange {

inline constexpr const char* betting_path = "/exchange/betting/json-rpc/v1";
inline constexpr const char* account_path = "/exchange/account/json-rpc/v1";
inline constexpr const char* scores_path = "/exchange/scores/json-rpc/v1";

// The answer of the HTTPS endpoints to one request. Takes `state.mutex` itself.
HttpResponse route(ExchangeState& state, const HttpRequest& request, BookChanges& changes);

}  // namespace fake_exchange
