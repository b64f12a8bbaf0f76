#pragma once

#include "stream/batch_buffer_pool.h"
#include "stream/mono_clock.h"

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace stream {

inline constexpr std::size_t kStreamBufferBytes = 262'144;
inline constexpr std::chrono::nanoseconds kStreamFlushAge = std::chrono::milliseconds(32);
// A batch buffer holds a full batch and the line that fills it (up to 64 KiB), so the batch is
// not copied into a larger buffer as it fills.
inline constexpr std::size_t kBatchBufferCapacity = kStreamBufferBytes + 65'536;

// Stream lines waiting for the windows, each with its own line end, and when they last left.
// Only whole lines go in, so every batch ends at a line end; the capacity is not a limit.
class StreamEventBuffer {
public:
    explicit StreamEventBuffer(MonoInstant created);

    // Appends `line` and answers the batch when the line makes the buffer flush: an urgent
    // line, 256 KiB pending, or 32 ms since the last flush.
    std::optional<std::string> append(std::string_view line, bool urgent, MonoInstant now);
    // Whatever is pending, whatever its age; nothing when the buffer is empty.
    std::optional<std::string> take_pending(MonoInstant now);

    std::size_t pending_bytes() const { return pending_lines_.size(); }
    std::size_t pending_capacity() const { return pending_lines_.capacity(); }

private:
    // Hands the pending bytes over and starts on a buffer from the pool, copying nothing.
    std::string swap_out(MonoInstant now);

    std::string pending_lines_;
    MonoInstant last_flush_;
};

// STREAM_EVENT_BUFFER, locked: the buffer is reachable for as long as this lives.
struct LockedStreamEventBuffer {
    std::unique_lock<std::mutex> lock;
    StreamEventBuffer& buffer;

    StreamEventBuffer* operator->() const { return &buffer; }
};

// Created on first use, for the rest of the process.
LockedStreamEventBuffer lock_stream_event_buffer();

// The supervisor's hand-over of one line it passes on (`line` with its line end), timed by its
// arrival, which the supervisor has read already. Urgent lines (status, error, connection
// closed) leave at once, with everything before them.
void append_stream_line(std::string_view line, bool urgent, MonoInstant arrived_at = MonoClock::now());

// One tick of the flush task: sends whatever is pending. False once shutdown has begun.
bool flush_stream_event_buffer();

// The batch buffers the UI thread hands back after delivery, for the batches that follow.
BatchBufferPool& batch_buffer_pool();

}  // namespace stream
