#pragma once

#include "session/keepalive_state.h"

#include <functional>
#include <string_view>

namespace session {

struct KeepAliveTickSeams {
    std::function<keepalive_native::KeepAliveClocks()> clocks;
    std::function<void(std::string_view event, std::string_view detail)> log;
    // Starts the request off the caller's task.
    std::function<void(keepalive_native::Recipe)> start_send;
};

// The connection supervisor's 2-second tick: takes the keep-alive over when the web UI has
// been silent too long and starts the native request. Never waits on the network.
void keepalive_on_supervisor_tick();
void keepalive_on_supervisor_tick(const KeepAliveTickSeams& seams);

}  // namespace session
