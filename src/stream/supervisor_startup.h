#pragma once

#include "shell/window_events.h"

#include <functional>

namespace stream {

// Creates the supervisor's command channel (CMD_TX) and starts the supervisor on the async run
// time; once per process. `on_tick` runs on each of its 2-second ticks, `on_invalid_session`
// when the exchange refuses the session.
void start_connection_supervisor(shell::WindowEvents& windows, std::function<void()> on_tick = {},
                                 std::function<void()> on_invalid_session = {});

}  // namespace stream
