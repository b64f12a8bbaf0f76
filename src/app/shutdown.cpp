#include "app/shutdown.h"

#include "stream/commands.h"
#include "stream/stream_flags.h"
#include "windows/lifecycle.h"

namespace app {

std::atomic<bool> APP_CLOSE_CONFIRMED{false};
std::atomic<bool> APP_IS_SHUTTING_DOWN{false};

void begin_app_shutdown() {
    windows::mark_window_closing("main");
    APP_IS_SHUTTING_DOWN.store(true);
    stream::STOP_REQUESTED.store(true);
    stream::send_command(stream::Stop{});
}

}  // namespace app
