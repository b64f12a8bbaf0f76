/*
 * Registers the commands with which a page reads the app's version, name and identifier and emits
 * events. Each handler holds the shell by reference, so the shell has to outlive them. The event
 * commands check their arguments before emitting and resolve with null after the emit call
 * returns.
 */
#include "shell/core_commands.h"

#include "shell/event_names.h"
#include "shell/shell.h"

namespace shell {
namespace {

// A missing key and a value of another type give the same error, so a caller cannot tell them
// apart.
util::Result<std::string> string_arg(const Json& args, const char* key) {
    const auto found = args.find(key);
    if (found == args.end() || !found->is_string()) {
        return util::err(std::string("missing required key ") + key);
    }
    return found->get<std::string>();
}

// When the name is missing, string_arg's own error is passed on and the character check is
// skipped.
util::Result<std::string> event_arg(const Json& args) {
    auto event = string_arg(args, "event");
    if (event && !is_valid_event_name(*event)) {
        return util::err("invalid event name: only alphanumeric characters, '-', '/', ':' and '_' are allowed");
    }
    return event;
}

// A missing payload becomes JSON null. value() throws on anything but an object, so call this
// after event_arg, which succeeds only when args is one.
Json payload_arg(const Json& args) { return args.value("payload", Json()); }

}  // namespace

void register_core_commands(Shell& shell) {
    shell.register_command("plugin:app|version", [&shell](const Invocation&, const Reply& reply) {
        reply.resolve(shell.config().version);
    });
    shell.register_command("plugin:app|name", [&shell](const Invocation&, const Reply& reply) {
        reply.resolve(shell.config().product_name);
    });
    shell.register_command("plugin:app|identifier", [&shell](const Invocation&, const Reply& reply) {
        reply.resolve(shell.config().identifier);
    });
    shell.register_command("plugin:event|emit", [&shell](const Invocation& call, const Reply& reply) {
        auto event = event_arg(call.args);
        if (!event) return reply.reject(event.error());
        shell.emit(std::move(*event), payload_arg(call.args));
        reply.resolve(nullptr);
    });
    shell.register_command("plugin:event|emit_to", [&shell](const Invocation& call, const Reply& reply) {
        auto event = event_arg(call.args);
        if (!event) return reply.reject(event.error());
        auto target = string_arg(call.args, "target");
        if (!target) return reply.reject(target.error());
        shell.emit_to(std::move(*target), std::move(*event), payload_arg(call.args));
        reply.resolve(nullptr);
    });
}

}  // namespace shell
