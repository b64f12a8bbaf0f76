#include "shell/modules/modules.h"
#include "shell/shell.h"

namespace shell {

// Granted to pages, but with nothing in this program that uses them: they answer plainly.
void register_unsupported_modules(Shell& shell) {
    for (const auto& command : shell.config().permissions.commands()) {
        const bool unused_module = command.starts_with("plugin:image|") || command.starts_with("plugin:menu|") ||
                                   command.starts_with("plugin:tray|") || command.starts_with("plugin:resources|");
        if (!unused_module) continue;
        shell.register_command(command, [command](const Invocation&, const Reply& reply) {
            reply.reject(command + " is not supported by this shell");
        });
    }
}

}  // namespace shell
