#pragma once

#include "app/command_table.h"

#include <atomic>

namespace app {

// The user confirmed quitting.
extern std::atomic<bool> APP_CLOSE_CONFIRMED;
// Shutdown has begun: stream and status events are no longer sent.
extern std::atomic<bool> APP_IS_SHUTTING_DOWN;

// Marks "main" closing, raises the shutdown flags, wakes a connection attempt and tells the
// stream supervisor to stop. Safe to call more than once.
void begin_app_shutdown();

// `confirm_app_close` (main window only, checked by the dispatcher): the first call logs
// "app-close-confirmed" and begins shutdown; every call answers null.
void confirm_app_close(const CommandCall& call, const shell::Reply& reply);

}  // namespace app
