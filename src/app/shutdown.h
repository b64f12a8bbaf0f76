#pragma once

#include <atomic>

namespace app {

// The user confirmed quitting.
extern std::atomic<bool> APP_CLOSE_CONFIRMED;
// Shutdown has begun: stream and status events are no longer sent.
extern std::atomic<bool> APP_IS_SHUTTING_DOWN;

// Marks "main" closing, raises the shutdown flags and tells the stream supervisor to stop.
// Safe to call more than once.
void begin_app_shutdown();

}  // namespace app
