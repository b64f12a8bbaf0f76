/*
 * Exposes the HTTP plugin to pages as commands, turning arguments into its parameters and its
 * results into replies. The fetch command answers with an id, which the page passes back as rid to
 * send, read or cancel that request. Sending and reading answer through callbacks, the other
 * commands directly.
 */
#include "shell/http_plugin.h"
#include "shell/modules/modules.h"
#include "shell/shell.h"

namespace shell {
namespace {

// A rid of the wrong type is reported as missing: 7 is accepted, while -7, 7.0 and "7" are
// refused.
util::Result<std::uint64_t> rid_arg(const Json& args) {
    const auto found = args.find("rid");
    if (found == args.end() || !found->is_number_unsigned()) return util::err("missing required key rid");
    return found->get<std::uint64_t>();
}

// Success has no content of its own, so the page's call resolves with null.
void answer_unit(const util::Result<util::Unit>& done, const Reply& reply) {
    if (!done) return reply.reject(done.error());
    reply.resolve(nullptr);
}

void install_http(Shell& shell, const std::shared_ptr<HttpPlugin>& http) {
    // The request's bytes travel beside its options, never as a JSON array of numbers.
    shell.register_command("plugin:http|fetch", [http](const Invocation& call, const Reply& reply) {
        // A missing clientConfig is passed on as null and left to fetch to judge. The body is
        // copied because the invocation is const.
        auto rid = http->fetch(call.args.value("clientConfig", Json()), call.body);
        if (!rid) return reply.reject(rid.error());
        reply.resolve(*rid);
    });
    shell.register_command("plugin:http|fetch_send", [http](const Invocation& call, const Reply& reply) {
        auto rid = rid_arg(call.args);
        if (!rid) return reply.reject(rid.error());
        // The callback keeps its own copy of reply, as the handler's reference may be gone when a
        // worker answers. Copies share one state, so a callback destroyed without being run still
        // rejects the call.
        http->fetch_send(*rid, [reply](util::Result<Json> response) {
            if (!response) return reply.reject(response.error());
            reply.resolve(*response);
        });
    });
    shell.register_command("plugin:http|fetch_read_body", [http](const Invocation& call, const Reply& reply) {
        auto rid = rid_arg(call.args);
        if (!rid) return reply.reject(rid.error());
        http->fetch_read_body(*rid, [reply](util::Result<std::string> body) {
            if (!body) return reply.reject(body.error());
            reply.resolve_bytes(std::move(*body));
        });
    });
    shell.register_command("plugin:http|fetch_cancel", [http](const Invocation& call, const Reply& reply) {
        auto rid = rid_arg(call.args);
        if (!rid) return reply.reject(rid.error());
        answer_unit(http->fetch_cancel(*rid), reply);
    });
    shell.register_command("plugin:http|fetch_cancel_body", [http](const Invocation& call, const Reply& reply) {
        auto rid = rid_arg(call.args);
        if (!rid) return reply.reject(rid.error());
        answer_unit(http->fetch_cancel_body(*rid), reply);
    });
}

}  // namespace

Plugin http_plugin(std::shared_ptr<HttpPlugin> http) {
    // The install function and the handlers each hold a shared pointer, so the HTTP plugin lives
    // at least as long as its commands.
    return {"http", [http](Shell& shell) { install_http(shell, http); }, nullptr};
}

}  // namespace shell
