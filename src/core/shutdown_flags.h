#pragma once

#include <atomic>

namespace core {

// The user confirmed quitting.
extern std::atomic<bool> APP_CLOSE_CONFIRMED;
// Shutdown has begun: stream and status events are no longer sent.
extern std::atomic<bool> APP_IS_SHUTTING_DOWN;

}  // namespace core
