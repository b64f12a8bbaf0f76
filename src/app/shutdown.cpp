#include "app/shutdown.h"

#include "stream/commands.h"
#include "stream/connection_log.h"
#include "stream/stop_signal.h"
#include "stream/stream_flags.h"
#include "windows/lifecycle.h"

namespace app {

void begin_app_shutdown() {
    windows::mark_window_closing("main");
    core::APP_IS_SHUTTING_DOWN.store(true);
    stream::STOP_REQUESTED.store(true);
    stream::STOP_NOTIFY().notify_one();
    // Before setup there is no channel, and a supervisor that has gone needs no Stop.
    stream::send_command(stream::Stop{});
}

void confirm_app_close(const core::CommandCall&, const shell::Reply& reply) {
    // The swap makes the log line and the first shutdown happen once, however calls race.
    if (!core::APP_CLOSE_CONFIRMED.exchange(true)) {
        stream::log_conn_event_inner("app-close-confirmed", "", false);
        begin_app_shutdown();
    }
    reply.resolve(nullptr);
}

}  // namespace app
