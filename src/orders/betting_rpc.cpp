/*
 * Hands each call to one client shared by the whole process and built on first use from the
 * exchange's roots and domains. If the roots or the client cannot be made, the null result is
 * kept, and later calls get the same error without another try.
 */
#include "orders/betting_rpc.h"

#include "net/exchange_roots.h"
#include "orders/betting_hosts.h"
#include "orders/rpc_client.h"

#include <memory>

namespace orders {
namespace {

// The exchange's hosts and roots; nothing from the environment.
BettingRpcClient* betting_rpc_client() {
    // The lambda lets several steps run inside the static's one-time initialisation; threads
    // arriving meanwhile wait for it to finish.
    static const std::unique_ptr<BettingRpcClient> BETTING_RPC_CLIENT = []() -> std::unique_ptr<BettingRpcClient> {
        const auto& roots = net::exchange_roots();
        if (!roots) return nullptr;
        ClientSettings settings;
        settings.betting_domains = production_betting_domains();
        settings.roots = *roots;
#if KELVARIN_TEST_BUILD
        settings.test_hosts = test_betting_hosts();
#endif
        auto client = BettingRpcClient::create(std::move(settings));
        return client ? std::move(*client) : nullptr;
    }();
    return BETTING_RPC_CLIENT.get();
}

}  // namespace

void send_betting_rpc(std::string body, std::string command, std::string url, std::string app_key,
                      std::string session_token, std::string reference, bool idempotent, std::uint8_t max_attempts,
                      RpcDone done) {
    BettingRpcClient* client = betting_rpc_client();
    // Here `done` runs on the calling thread, before this function returns.
    if (!client) return done(util::err(std::string(kClientBuildFailed)));
    client->send(RpcCall{std::move(body), std::move(command), std::move(url), std::move(app_key),
                         std::move(session_token), std::move(reference), idempotent, max_attempts},
                 std::move(done));
}

}  // namespace orders
