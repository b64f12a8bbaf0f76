/*
 * Lets pages send events and listen for them. Sending passes two checks, first the form of the
 * name and then the window's permission, while listening checks only the name. The sender or
 * listener is identified by the window label of the call, not by anything in the arguments.
 */
#include "shell/event_names.h"
#include "shell/modules/module_args.h"
#include "shell/modules/modules.h"
#include "shell/shell.h"

namespace shell {
namespace {

// A missing or non-text name passes through as string_arg's own error; only a name that is present
// is checked. For example, "app:ready" is accepted and "app ready" is refused for its space.
util::Result<std::string> event_arg(const Json& args) {
    auto event = string_arg(args, "event");
    if (event && !is_valid_event_name(*event)) {
        return util::err("invalid event name: only alphanumeric characters, '-', '/', ':' and '_' are allowed");
    }
    return event;
}

// The event a page asks to send, when its window may send it.
util::Result<std::string> sent_event_arg(const Shell& shell, const Invocation& call) {
    auto event = event_arg(call.args);
    if (!event) return event;
    if (auto allowed = shell.may_page_send_event(call.window_label, *event); !allowed) return util::err(allowed.error());
    return event;
}

// An event without a payload carries null. value throws on anything but a JSON object, but
// event_arg has already found a key in args by the time this runs.
Json payload_arg(const Json& args) { return args.value("payload", Json()); }

}  // namespace

void register_event_module(Shell& shell) {
    shell.register_command("plugin:event|emit", [&shell](const Invocation& call, const Reply& reply) {
        auto event = sent_event_arg(shell, call);
        if (!event) return reply.reject(event.error());
        shell.emit(std::move(*event), payload_arg(call.args), call.window_label);
        reply.resolve(nullptr);
    });
    shell.register_command("plugin:event|emit_to", [&shell](const Invocation& call, const Reply& reply) {
        auto event = sent_event_arg(shell, call);
        if (!event) return reply.reject(event.error());
        auto target = string_arg(call.args, "target");
        if (!target) return reply.reject(target.error());
        shell.emit_to(std::move(*target), std::move(*event), payload_arg(call.args), call.window_label);
        reply.resolve(nullptr);
    });
    shell.register_command("plugin:event|listen", [&shell](const Invocation& call, const Reply& reply) {
        auto event = event_arg(call.args);
        if (!event) return reply.reject(event.error());
        reply.resolve(shell.add_page_listener(call.window_label, *event));
    });
    shell.register_command("plugin:event|unlisten", [&shell](const Invocation& call, const Reply& reply) {
        const auto id = call.args.find("eventId");
        // Only unsigned whole numbers pass: 3 is accepted, while -3, 3.5 and "3" get the same
        // error as a missing key.
        if (id == call.args.end() || !id->is_number_unsigned()) return reply.reject("missing required key eventId");
        // The caller's label goes along with the id, so the shell knows which window is asking for
        // the removal.
        shell.remove_page_listener(call.window_label, id->get<std::uint64_t>());
        reply.resolve(nullptr);
    });
}

}  // namespace shell
