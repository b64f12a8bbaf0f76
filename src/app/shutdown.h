#pragma once

#include <atomic>

namespace app {

// The user confirmed quitting.
extern std::atomic<bool> APP_CLOSE_CONFIRMED;
// Shutdown has begun: stream and status events are no longer sent.
extern std::atomic<bool> SHUTTING_DOWN;
// The stream supervisor has been asked to stop.
extern std::atomic<bool> STOP_REQUESTED;

// Marks "main" closing, raises the shutdown flags and tells the stream supervisor to stop.
// Safe to call more than once.
void begin_app_shutdown();

}  // namespace app
