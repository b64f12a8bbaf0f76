/*
 * Lets pages check for, download and install updates. Each command hands the updater a callback
 * that settles the page's call with the final result. Downloads also report progress, which
 * travels separately as events to the calling window, while install and download name their update
 * by the rid in the arguments.
 */
#include "shell/modules/modules.h"
#include "shell/shell.h"
#include "shell/updater/updater.h"

namespace shell {
namespace {

util::Result<std::uint64_t> rid_arg(const Json& args) {
    const auto found = args.find("rid");
    if (found == args.end() || !found->is_number_unsigned()) return util::err("missing required key rid");
    return found->get<std::uint64_t>();
}

// Turns a reply into the callback the updater expects. The callback holds a copy of the reply, so
// it can be run after the command handler has returned.
updater::Updater::Done answer(const Reply& reply) {
    return [reply](util::Result<Json> result) {
        if (!result) return reply.reject(result.error());
        reply.resolve(*result);
    };
}

// Progress goes to the calling window only, tagged with the id the page chose for this call.
updater::Updater::Progress progress_to(Shell& shell, const Invocation& call) {
    // The id and the window label are copied out of the call, because progress may arrive after
    // the handler's reference has ended. Without onEvent the id is null and events are still sent.
    const Json id = call.args.value("onEvent", Json());
    return [&shell, label = call.window_label, id](const Json& event) {
        // The event is const, so the id is added to a copy: with id 7, {event, data} is sent as
        // {id: 7, event, data}.
        Json payload = event;
        payload["id"] = id;
        shell.emit_to(label, std::string(kUpdaterProgressEvent), std::move(payload));
    };
}

void install_updater(Shell& shell, const std::shared_ptr<updater::Updater>& updater) {
    shell.register_command("plugin:updater|check", [updater](const Invocation&, const Reply& reply) {
        updater->check(answer(reply));
    });
    // The shell is captured by reference and used again for each progress event, so it must
    // outlive the downloads.
    shell.register_command("plugin:updater|download", [&shell, updater](const Invocation& call, const Reply& reply) {
        auto rid = rid_arg(call.args);
        if (!rid) return reply.reject(rid.error());
        updater->download(*rid, progress_to(shell, call), answer(reply));
    });
    shell.register_command("plugin:updater|install", [updater](const Invocation& call, const Reply& reply) {
        auto rid = rid_arg(call.args);
        if (!rid) return reply.reject(rid.error());
        updater->install(*rid, answer(reply));
    });
    shell.register_command("plugin:updater|download_and_install",
                           [&shell, updater](const Invocation& call, const Reply& reply) {
                               auto rid = rid_arg(call.args);
                               if (!rid) return reply.reject(rid.error());
                               updater->download_and_install(*rid, progress_to(shell, call), answer(reply));
                           });
}

}  // namespace

Plugin updater_plugin(std::shared_ptr<updater::Updater> updater) {
    return {"updater", [updater](Shell& shell) { install_updater(shell, updater); }, nullptr};
}

}  // namespace shell
