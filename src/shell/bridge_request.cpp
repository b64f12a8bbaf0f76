/*
 * Parses one bridge message under the size and depth bounds, checks its shape and then its key,
 * and hands back the command with its arguments.
 */
#include "shell/bridge_request.h"

namespace shell {

util::Result<BridgeRequest> read_bridge_request(std::string_view text, std::string_view invoke_key) {
    auto parsed = util::parse_bounded_json(text, kBridgeMessageBounds);
    if (!parsed) return util::err("malformed bridge message: " + parsed.error());
    Json& request = *parsed;
    if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
        return util::err("malformed bridge message");
    }
    const auto key = request.find("key");
    if (key == request.end() || !key->is_string() || key->get_ref<const std::string&>() != invoke_key) {
        return util::err("BLOCKED|bridge message not sent by this window's page");
    }
    BridgeRequest read{request["cmd"].get<std::string>(), Json::object()};
    // Missing or null args leave the empty object set above in place; any other JSON value is
    // moved out as it came.
    if (const auto args = request.find("args"); args != request.end() && !args->is_null()) read.args = std::move(*args);
    return read;
}

}  // namespace shell
