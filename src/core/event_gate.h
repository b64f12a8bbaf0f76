#pragma once

#include "shell/invocation.h"

#include <string>
#include <string_view>

#include "shell/window_events.h"

namespace core {

// Whether an open window that is not closing wants the event now: "stream-logout" and
// "stream-retry-later" only "main"; "stream-data" "main" while it takes the stream and every
// market view; anything else any window.
bool window_wants_event(std::string_view label, std::string_view event, bool main_wants_stream);
bool has_safe_emit_targets(const shell::WindowEvents& windows, std::string_view event);

// Stream and status events from any thread: dropped during shutdown or when no window wants
// them, otherwise emitted to every window on the UI thread (shutdown checked again there).
void emit_all_safe(shell::WindowEvents& windows, std::string event, shell::Json payload);

}  // namespace core
