/*
 * Answers account RPC calls from the scenario. An error scripted for the method wins over a
 * scripted result, and both win over the built-in answers; a method that matches nothing is
 * reported through the third field of the outcome.
 */
#include "fake_exchange/rpc_api.h"

namespace fake_exchange {

using nlohmann::json;

RpcOutcome call_account(ExchangeState& state, const std::string& method, const json& params) {
    if (const auto it = state.scenario.rpc_errors.find(method); it != state.scenario.rpc_errors.end())
        return {json(), it->second};
    if (const auto it = state.scenario.rpc_results.find(method); it != state.scenario.rpc_results.end())
        return {it->second, ""};
    const auto& account = state.scenario.account;
    if (method == "AccountAPING/v1.0/getAccountFunds") {
        // Works on a copy, so echoing the requested wallet does not change the scenario's funds
        // for later calls.
        json funds = account.funds;
        if (params.is_object() && params.contains("wallet")) funds["wallet"] = params["wallet"];
        return {funds, ""};
    }
    if (method == "AccountAPING/v1.0/getAccountDetails") return {account.details, ""};
    if (method == "AccountAPING/v1.0/getAccountStatement") return {account.statement, ""};
    if (method == "AccountAPING/v1.0/listCurrencyRates") return {account.currency_rates, ""};
    if (method == "AccountAPING/v1.0/getVendorClientId") return {"fake-vendor-client-id", ""};
    return {json(), "", true};
}

}  // namespace fake_exchange
