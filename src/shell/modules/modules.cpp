/*
 * Registers the core command modules, one after another, on the shell it is given.
 */
#include "shell/modules/modules.h"

namespace shell {

void register_shell_modules(Shell& shell) {
    register_app_module(shell);
    register_event_module(shell);
    register_window_module(shell);
    register_webview_module(shell);
    register_path_module(shell);
    register_unsupported_modules(shell);
}

}  // namespace shell
