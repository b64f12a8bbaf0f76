#include "app/shutdown.h"

#include "stream/commands.h"
#include "windows/lifecycle.h"

namespace app {

std::atomic<bool> APP_CLOSE_CONFIRMED{false};
std::atomic<bool> SHUTTING_DOWN{false};
std::atomic<bool> STOP_REQUESTED{false};

void begin_app_shutdown() {
    windows::mark_window_closing("main");
    SHUTTING_DOWN.store(true);
    STOP_REQUESTED.store(true);
    stream::send_command(stream::Stop{});
}

}  // namespace app
