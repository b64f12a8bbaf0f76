/*
 * Sends one HTTPS request to its handler under a single lock: the three JSON-RPC paths go to
 * handle_json_rpc, other paths are offered to handle_sso, then to handle_sports_data, and end in a
 * 404 if both decline.
 */
#include "fake_exchange/router.h"

#include "fake_exchange/json_rpc.h"
#include "fake_exchange/sports_data.h"
#include "fake_exchange/sso.h"

namespace fake_exchange {

HttpResponse route(ExchangeState& state, const HttpRequest& request, BookChanges& changes) {
    std::lock_guard lock(state.mutex);
    const std::string path = request.path();
    if (path == betting_path || path == account_path || path == scores_path) {
        // Tested inside this branch so that a GET to an RPC path gets 405 and does not fall
        // through to the handlers below.
        if (request.method != "POST") return json_response(405, R"({"error":"POST only"})");
        const auto endpoint = path == betting_path   ? RpcEndpoint::betting
                              : path == scores_path ? RpcEndpoint::scores
                                                    : RpcEndpoint::account;
        return handle_json_rpc(state, endpoint, request, changes);
    }
    if (auto answer = handle_sso(state, request)) return std::move(*answer);
    if (auto answer = handle_sports_data(state, request)) return std::move(*answer);
    return json_response(404, R"({"error":"no such endpoint"})");
}

}  // namespace fake_exchange
