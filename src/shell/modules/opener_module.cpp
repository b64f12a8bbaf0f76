/*
 * Opens an address named by a page in the desktop's default program, after may_open has accepted
 * it.
 */
#include "shell/modules/module_args.h"
#include "shell/modules/modules.h"
#include "shell/open_rule.h"
#include "shell/shell.h"

#include <gio/gio.h>

namespace shell {

namespace {

void install_shell(Shell& shell) {
    shell.register_command("plugin:shell|open", [](const Invocation& call, const Reply& reply) {
        auto target = string_arg(call.args, "path");
        if (!target) return reply.reject(target.error());
        // An explicit null counts as no program named. contains must come first, because reading a
        // missing key from const JSON is undefined.
        if (call.args.contains("with") && !call.args["with"].is_null()) {
            return reply.reject("opening with a named program is not allowed");
        }
        if (!may_open(*target)) return reply.reject("target not allowed to be opened: " + *target);
        // The desktop's default handler for the address, through GIO: no shell command line.
        GError* error = nullptr;
        // Success means that a handler was launched, not that it could show the address.
        if (!g_app_info_launch_default_for_uri(target->c_str(), nullptr, &error)) {
            // The message is copied before g_clear_error frees it.
            std::string reason = error ? error->message : "unknown error";
            g_clear_error(&error);
            return reply.reject("cannot open " + *target + ": " + reason);
        }
        reply.resolve(nullptr);
    });
}

}  // namespace

Plugin opener_plugin() { return {"shell", install_shell, nullptr}; }

}  // namespace shell
