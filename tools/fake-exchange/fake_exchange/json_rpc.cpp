/*
 * Answers JSON-RPC bodies, single or batch: each call is checked for shape, then for credentials,
 * passed to the betting, scores or account functions, and wrapped in a result or error envelope.
 * Failures are reported inside the envelope, under HTTP status 200 even for text that does not
 * parse. rpc_methods and placement_delay read the same body without carrying it out; the HTTPS
 * server calls them before it routes the request. Nothing here takes the state's lock.
 */
#include "fake_exchange/json_rpc.h"

#include <algorithm>

#include "fake_exchange/router.h"
#include "fake_exchange/rpc_api.h"
#include "fake_exchange/sports_data.h"

namespace fake_exchange {
namespace {

using nlohmann::json;

// An unlisted code keeps 0006, the number of UNEXPECTED_ERROR. Betting and scores share the
// "ANGX-" prefix: NO_SESSION gives "ANGX-0005" there and "AANGX-0005" on the account endpoint.
std::string exception_message(RpcEndpoint endpoint, const std::string& code) {
    static const std::pair<const char*, const char*> numbers[] = {
        {"TOO_MUCH_DATA", "0001"},     {"INVALID_INPUT_DATA", "0002"}, {"INVALID_SESSION_INFORMATION", "0003"},
        {"NO_APP_KEY", "0004"},        {"NO_SESSION", "0005"},         {"UNEXPECTED_ERROR", "0006"},
        {"INVALID_APP_KEY", "0007"},   {"TOO_MANY_REQUESTS", "0008"},  {"SERVICE_BUSY", "0009"},
        {"TIMEOUT_ERROR", "0010"},     {"REQUEST_SIZE_EXCEEDS_LIMIT", "0011"}, {"ACCESS_DENIED", "0012"}};
    std::string number = "0006";
    for (const auto& [name, n] : numbers)
        if (code == name) number = n;
    return (endpoint == RpcEndpoint::account ? "AANGX-" : "ANGX-") + number;
}

json error_envelope(const json& id, int code, const std::string& message) {
    return {{"jsonrpc", "2.0"}, {"error", {{"code", code}, {"message", message}}}, {"id", id}};
}

// The details stand under a member named after the exception, and exceptionname repeats that name,
// so a client can look up the one by the other. The error code itself is in errorCode; the message
// carries just its number.
json exception_envelope(RpcEndpoint endpoint, const json& id, const std::string& code) {
    const char* name = endpoint == RpcEndpoint::account ? "AccountAPINGException" : "APINGException";
    json envelope = error_envelope(id, -32099, exception_message(endpoint, code));
    envelope["error"]["data"] = {
        {name, {{"requestUUID", "fake-exchange-request"}, {"errorCode", code}, {"errorDetails", ""}}},
        {"exceptionname", name}};
    return envelope;
}

// Gives the error code, or an empty string when the call may go on. The order decides what a
// client sees: with both headers missing the answer is NO_APP_KEY. A session text that matches is
// still refused while session_valid is false.
std::string auth_failure(const ExchangeState& state, const HttpRequest& request, const std::string& method) {
    const auto app_key = request.header("X-Application");
    const auto session = request.header("X-Authentication");
    const auto& c = state.scenario.credentials;
    // The vendor client id is asked for with the session alone.
    if (method != "AccountAPING/v1.0/getVendorClientId") {
        if (!app_key || app_key->empty()) return "NO_APP_KEY";
        if (*app_key != c.app_key) return "INVALID_APP_KEY";
    }
    if (!session || session->empty()) return "NO_SESSION";
    if (*session != c.session || !state.session_valid) return "INVALID_SESSION_INFORMATION";
    return "";
}

// Makes one envelope for one call. Credentials are checked before the method is looked up, so an
// unknown method with a bad session reports the session.
json call_one(ExchangeState& state, RpcEndpoint endpoint, const HttpRequest& request, const json& call,
              BookChanges& changes) {
    if (!call.is_object()) return error_envelope(nullptr, -32600, "DSC-0007");
    // Echoed back as it came, whatever its type. A call without an id is still answered, with
    // null.
    const json id = call.contains("id") ? call["id"] : json(nullptr);
    const auto method_it = call.find("method");
    if (method_it == call.end() || !method_it->is_string()) return error_envelope(id, -32600, "DSC-0007");
    const std::string method = method_it->get<std::string>();
    if (const std::string failure = auth_failure(state, request, method); !failure.empty())
        return exception_envelope(endpoint, id, failure);
    const json params = call.contains("params") ? call["params"] : json::object();
    // An endpoint that is neither betting nor scores goes to the account functions. Only betting
    // calls are given changes to fill.
    RpcOutcome outcome = endpoint == RpcEndpoint::betting ? call_betting(state, method, params, changes)
                         : endpoint == RpcEndpoint::scores ? call_scores(state, method, params)
                                                           : call_account(state, method, params);
    if (outcome.unknown_method) return error_envelope(id, -32601, "DSC-0021");
    if (!outcome.exception_code.empty()) return exception_envelope(endpoint, id, outcome.exception_code);
    return {{"jsonrpc", "2.0"}, {"result", std::move(outcome.result)}, {"id", id}};
}

}  // namespace

HttpResponse handle_json_rpc(ExchangeState& state, RpcEndpoint endpoint, const HttpRequest& request,
                             BookChanges& changes) {
    // With exceptions switched off, bad text gives a discarded value, which has to be tested
    // before any other use.
    const json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded()) return json_response(200, error_envelope(nullptr, -32700, "DSC-0008").dump());
    if (body.is_array()) {
        // An empty batch gets a single error object, not an empty array.
        if (body.empty()) return json_response(200, error_envelope(nullptr, -32600, "DSC-0007").dump());
        json answers = json::array();
        // Calls run in order and their answers keep that order; a failed call does not stop the
        // next. All of them add to the same changes, so the caller reports a batch as one set.
        for (const auto& call : body) answers.push_back(call_one(state, endpoint, request, call, changes));
        return json_response(200, answers.dump());
    }
    return json_response(200, call_one(state, endpoint, request, body, changes).dump());
}

// Gives the seconds to hold the request back. It reads the orders without locking, so the caller
// must hold state.mutex, as serve does.
int placement_delay(const ExchangeState& state, const HttpRequest& request) {
    if (request.path() != betting_path) return 0;
    const json parsed = json::parse(request.body, nullptr, false);
    int delay = 0;
    auto add = [&](const json& call) {
        // Indexing a const object with a missing key is undefined in this JSON library, so
        // contains must come first. A body that did not parse is no object either and leaves the
        // delay at 0.
        if (!call.is_object() || !call.contains("method") || !call.contains("params")) return;
        const auto& method = call["method"];
        if (method != "SportsAPING/v1.0/placeOrders" && method != "SportsAPING/v1.0/replaceOrders") return;
        // The longest delay counts, not the sum: placements of 1 and 5 seconds in one batch hold
        // the whole request for 5.
        if (call["params"].is_object()) delay = std::max(delay, state.orders.placement_delay(call["params"]));
    };
    if (parsed.is_array())
        for (const auto& call : parsed) add(call);
    else
        add(parsed);
    return delay;
}

// Lists the method names in call order. Calls without a textual method are left out, so the list
// can be shorter than the batch, and text that does not parse gives an empty list.
std::vector<std::string> rpc_methods(const std::string& body) {
    std::vector<std::string> out;
    const json parsed = json::parse(body, nullptr, false);
    auto add = [&](const json& call) {
        if (call.is_object() && call.contains("method") && call["method"].is_string())
            out.push_back(call["method"].get<std::string>());
    };
    if (parsed.is_array())
        for (const auto& call : parsed) add(call);
    else
        add(parsed);
    return out;
}

}  // namespace fake_exchange
