#include "app/startup_hooks.h"

#include "app/command_channel_tap.h"
#include "app/discord_presence.h"
#include "app/keepalive_command_tap.h"
#include "core/label_normaliser.h"
#include "app/x11_error_guard.h"
#include "session/keepalive_state.h"
#include "session/keepalive_tick.h"
#include "shell/webview_window.h"
#include "stream/connection_log.h"
#include "stream/stream_fanout.h"
#include "stream/supervisor_startup.h"

namespace app {

void setup_app(shell::Shell& shell) {
#if KELVARIN_TEST_BUILD
    install_command_channel_tap();
    install_keepalive_command_tap();
#endif
    stream::set_stream_fanout_target(stream::shell_fanout_target(shell));
    start_discord_presence();
    stream::start_connection_supervisor(
        shell, [] { session::keepalive_on_supervisor_tick(); }, [] { session::keepalive_native::disarm(); });
    const bool had_previous = x11_error_guard::install();
    stream::log_conn_event_inner("x11-guard", std::string("installed prev=") + (had_previous ? "yes" : "no"), false);
}

void log_page_load(const shell::Shell& shell, const shell::WebviewWindow& window, shell::PageLoadPhase phase) {
    const std::string detail = std::string("phase=") + (phase == shell::PageLoadPhase::Started ? "started" : "finished") +
                               " n=" + std::to_string(shell.window_count()) +
                               " win=" + webview_watch_registry::normalise(window.label());
    stream::log_conn_event_inner("window-page-load", detail, false);
}

std::string app_start_detail(std::string_view version, long pid, std::optional<long long> ms_since_exec) {
    std::string detail =
        "v=" + std::string(version.empty() ? "?" : version) + " os=linux arch=x86_64 pid=" + std::to_string(pid);
    if (ms_since_exec) detail += " sinceExec=" + std::to_string(*ms_since_exec) + "ms";
    return detail;
}

}  // namespace app
