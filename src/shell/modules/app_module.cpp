/*
 * Answers a page's questions about the program and its web engine with fixed values. Each value is
 * worked out once, at registration, and copied into its command's handler, which ignores the
 * call's arguments.
 */
#include "shell/modules/modules.h"
#include "shell/shell.h"

#include <webkit2/webkit2.h>

namespace shell {

void register_app_module(Shell& shell) {
    const auto constant = [&shell](const char* name, Json value) {
        shell.register_command(name, [value](const Invocation&, const Reply& reply) { reply.resolve(value); });
    };
    constant("plugin:app|version", shell.config().version);
    constant("plugin:app|name", shell.config().product_name);
    constant("plugin:app|identifier", shell.config().identifier);
    // Not installed from a package the shell knows of.
    constant("plugin:app|bundle_type", nullptr);
    constant("plugin:app|supports_multiple_windows", true);
    // These functions report the WebKitGTK library loaded at run time, which can be newer than the
    // headers the program was built with.
    constant("plugin:app|shell_version", "WebKitGTK " + std::to_string(webkit_get_major_version()) + "." +
                                             std::to_string(webkit_get_minor_version()) + "." +
                                             std::to_string(webkit_get_micro_version()));
    // Application-level listeners serve platform events this desktop does not have.
    constant("plugin:app|register_listener", nullptr);
    constant("plugin:app|remove_listener", nullptr);
}

}  // namespace shell
