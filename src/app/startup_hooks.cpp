#include "app/startup_hooks.h"

#include "app/command_channel_stand_in.h"
#include "app/label_normaliser.h"
#include "app/x11_error_guard.h"
#include "shell/webview_window.h"
#include "stream/connection_log.h"

namespace app {

void setup_app(shell::Shell&) {
    const bool had_previous = x11_error_guard::install();
    stream::log_conn_event_inner("x11-guard", std::string("installed prev=") + (had_previous ? "yes" : "no"), false);
#if KELVARIN_TEST_BUILD
    install_command_channel_stand_in();
#endif
}

void log_page_load(const shell::Shell& shell, const shell::WebviewWindow& window, shell::PageLoadPhase phase) {
    const std::string detail = std::string("phase=") + (phase == shell::PageLoadPhase::Started ? "started" : "finished") +
                               " n=" + std::to_string(shell.window_count()) +
                               " win=" + webview_watch_registry::normalise(window.label());
    stream::log_conn_event_inner("window-page-load", detail, false);
}

std::string app_start_detail(std::string_view version, long pid) {
    return "v=" + std::string(version.empty() ? "?" : version) + " os=linux arch=x86_64 pid=" + std::to_string(pid);
}

}  // namespace app
