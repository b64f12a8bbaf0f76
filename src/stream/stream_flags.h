#pragma once

#include <atomic>

namespace stream {

// The supervisor has been asked to stop (by stop_stream or the application's shutdown).
extern std::atomic<bool> STOP_REQUESTED;
// Whether the main window takes stream batches; it starts true.
extern std::atomic<bool> MAIN_STREAM_WANTED;

}  // namespace stream
