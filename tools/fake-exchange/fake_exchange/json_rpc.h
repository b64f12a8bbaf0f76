#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_exchange/book_changes.h"
#include "fake_exchange/exchange_state.h"
#include "fake_exchange/http_message.h"

namespace fake_exchange {

enum class RpcEndpoint { betting, account, scores };

// One JSON-RPC request body (a single call or a batch list) on an endpoint: checks the
// application key and session of every call, dispatches it and answers the JSON-RPC envelope.
// The caller holds `state.mutex`.
HttpResponse handle_json_rpc(ExchangeState& state, RpcEndpoint endpoint, const HttpRequest& request,
                             BookChanges& changes);

// Seconds the exchange holds a betting request before it answers: the bet delay of a market it
// places orders on. The caller holds `state.mutex`.
int placement_delay(const ExchangeState& state, const HttpRequest& request);

// The "method" members of a body, for matching faults; empty when it is not JSON-RPC.
std::vector<std::string> rpc_methods(const std::string& body);

}  // namespace fake_exchange
