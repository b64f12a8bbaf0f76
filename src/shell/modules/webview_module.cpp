/*
 * Answers pages' questions about webviews from the windows that hold them, and creates new
 * windows. The list of webviews is therefore simply the list of window labels.
 */
#include "shell/modules/module_args.h"
#include "shell/modules/modules.h"
#include "shell/shell.h"
#include "shell/webview_window.h"
#include "shell/window_options_json.h"

namespace shell {

void register_webview_module(Shell& shell) {
    shell.register_command("plugin:webview|get_all_webviews", [&shell](const Invocation&, const Reply& reply) {
        reply.resolve(shell.window_labels());
    });
    shell.register_command("plugin:webview|internal_toggle_devtools", [](const Invocation&, const Reply& reply) {
        reply.reject("developer tools are disabled");
    });
    // Each window holds exactly one webview, filling it.
    shell.register_command("plugin:webview|webview_position", [&shell](const Invocation& call, const Reply& reply) {
        // The position does not depend on the window, but the lookup still rejects an unknown
        // label or one the caller may not act on.
        auto window = target_window(shell, call);
        if (!window) return reply.reject(window.error());
        reply.resolve({{"x", 0}, {"y", 0}});
    });
    shell.register_command("plugin:webview|webview_size", [&shell](const Invocation& call, const Reply& reply) {
        auto window = target_window(shell, call);
        if (!window) return reply.reject(window.error());
        // The first star unwraps the result and the arrow follows the window pointer inside it.
        reply.resolve((*window)->physical_size());
    });
    shell.register_command("plugin:webview|create_webview_window", [&shell](const Invocation& call, const Reply& reply) {
        // Missing options are passed on as null, and window_options_from_json decides whether that
        // will do. No window is created unless it succeeds.
        auto options = window_options_from_json(call.args.value("options", Json()));
        if (!options) return reply.reject(options.error());
        auto created = shell.create_window(std::move(*options));
        if (!created) return reply.reject(created.error());
        reply.resolve(nullptr);
    });
}

}  // namespace shell
