#pragma once

#include "stream/mono_clock.h"

#include <asio/awaitable.hpp>

#include <atomic>
#include <chrono>

namespace stream {

inline constexpr std::chrono::nanoseconds kStreamFlushPeriod = std::chrono::milliseconds(32);

// Whether the flush task is running; set by the first append, cleared only when the task ends
// at shutdown, so a stream reopened afterwards starts it again.
extern std::atomic<bool> FLUSH_TASK_STARTED;

// Starts the flush task on the async run time unless it runs. Called with the buffer lock
// held: it takes no lock.
void ensure_flush_task_started();

// Every 32 ms, what is pending goes to the windows, so a lone line waits one period at most.
// Ends at the first tick after shutdown has begun.
asio::awaitable<void> stream_flush_task();

// The tick after `previous` once `now` has been reached: ticks missed by a late wake-up are
// skipped, not caught up.
MonoInstant next_flush_tick(MonoInstant previous, MonoInstant now, std::chrono::nanoseconds period);

}  // namespace stream
