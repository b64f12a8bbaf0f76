#pragma once

#include <functional>

namespace stream {

// Hands a log write to the one background writer, started on first use, which runs the jobs
// in the order they came. Starting a thread per line stalls a caller that logs in bursts
// (hundreds of microseconds a thread on a loaded machine), and the UI thread is such a caller.
// An orderly exit waits, up to 2 s, for the jobs queued before it, so the last lines reach
// the log. False, leaving `job` in place, when the writer cannot be started.
bool queue_log_job(std::function<void()>& job);

}  // namespace stream
