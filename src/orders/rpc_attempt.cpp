/*
 * Translates between a betting call and the HTTPS layer: call and settings become the request for
 * one send, and what that send came to becomes one of the retry table's cases.
 */
#include "orders/rpc_attempt.h"

namespace orders {

net::HeaderPairs rpc_headers(const RpcCall& call) {
    return {{"X-Application", call.app_key},
            {"X-Authentication", call.session_token},
            {"Accept", "application/json"},
            {"Content-Type", "application/json"}};
}

net::HttpsPost rpc_post(const RpcCall& call, const std::string& url, const TransportSettings& settings) {
    return net::HttpsPost{
        .url = url,
        .headers = rpc_headers(call),
        .body = call.body,
        .connect_timeout = settings.connect_timeout,
        .request_timeout = settings.request_timeout,
        .idle_keep = settings.idle_keep,
        .tcp_keepalive = settings.tcp_keepalive,
        .http_1_1 = true,
        .single_send = true,
    };
}

AttemptOutcome attempt_outcome(net::HttpsOutcome outcome) {
    if (outcome.body) return Answered{outcome.status, std::move(*outcome.body)};
    if (outcome.answer_started) {
        if (outcome.status >= 200 && outcome.status <= 299) return BodyUnreadable{std::move(outcome.error)};
        // For a status outside 2xx the retry table needs only the number, so a lost body is passed
        // on as empty.
        return Answered{outcome.status, {}};
    }
    // No send was started, so the exchange cannot have seen the request; this is what lets
    // next_step repeat even a call that is not idempotent.
    if (outcome.sends_started == 0) return ConnectFailed{std::move(outcome.error)};
    return SendFailed{std::move(outcome.error)};
}

}  // namespace orders
