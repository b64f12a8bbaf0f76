#pragma once

namespace shell {

class Shell;

// The shell's own command modules: app, event, window, webview, os, path, process, shell
// (open), and the granted modules this program does not use.
void register_shell_modules(Shell& shell);

void register_app_module(Shell& shell);
void register_event_module(Shell& shell);
void register_window_module(Shell& shell);
void register_webview_module(Shell& shell);
void register_os_module(Shell& shell);
void register_path_module(Shell& shell);
void register_process_module(Shell& shell);
void register_opener_module(Shell& shell);
void register_unsupported_modules(Shell& shell);

}  // namespace shell
