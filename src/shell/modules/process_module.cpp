/*
 * Ends or restarts the program at a page's request. Restarting launches the new copy first, so if
 * that fails the page gets an error and the running program stays.
 */
#include "shell/modules/modules.h"
#include "shell/own_executable.h"
#include "shell/shell.h"

#include <glib.h>

namespace shell {
namespace {

// A fresh copy of the program, started as an argument vector, never through a shell.
util::Result<util::Unit> start_again() {
    auto exe = own_executable();
    if (!exe) return util::err(exe.error());
    // The list must end with null, and it points into exe, which has to outlive the call. The
    // arguments this process was started with are not passed on.
    gchar* argv[] = {exe->data(), nullptr};
    GError* error = nullptr;
    // Without the search-path flag, GLib takes the name as a path and does not look through PATH.
    if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
        std::string reason = error ? error->message : "unknown error";
        g_clear_error(&error);
        return util::err("cannot restart: " + reason);
    }
    return util::Unit{};
}

void install_process(Shell& shell) {
    shell.register_command("plugin:process|exit", [&shell](const Invocation& call, const Reply& reply) {
        const auto code = call.args.value("code", 0);
        // The reply goes out before exit is called, while the shell is still running.
        reply.resolve(nullptr);
        shell.exit(code);
    });
    shell.register_command("plugin:process|restart", [&shell](const Invocation&, const Reply& reply) {
        auto started = start_again();
        if (!started) return reply.reject(started.error());
        reply.resolve(nullptr);
        shell.exit(0);
    });
}

}  // namespace

Plugin process_plugin() { return {"process", install_process, nullptr}; }

}  // namespace shell
