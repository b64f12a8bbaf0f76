#pragma once

#include "shell/plugin.h"

#include <memory>
#include <string_view>

namespace shell {

class Shell;

// The shell's core command modules: app, event, window, webview, path, and the granted
// modules this program does not use.
void register_shell_modules(Shell& shell);

void register_app_module(Shell& shell);
void register_event_module(Shell& shell);
void register_window_module(Shell& shell);
void register_webview_module(Shell& shell);
void register_path_module(Shell& shell);
void register_unsupported_modules(Shell& shell);

class HttpPlugin;
namespace updater {
class Updater;
}

// Download progress of the updater, sent to the window that asked: {id, event, data}.
inline constexpr std::string_view kUpdaterProgressEvent = "updater://download-progress";

// The plugins a program registers with the shell.
Plugin http_plugin(std::shared_ptr<HttpPlugin> http);
Plugin opener_plugin();
Plugin updater_plugin(std::shared_ptr<updater::Updater> updater);
Plugin process_plugin();
Plugin os_plugin();

}  // namespace shell
