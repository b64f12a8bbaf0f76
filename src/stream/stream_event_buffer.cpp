#include "stream/stream_event_buffer.h"

#include "core/shutdown_flags.h"
#include "stream/stream_fanout.h"
#include "stream/stream_flush_task.h"

#include <utility>

namespace stream {
namespace {

struct GuardedBuffer {
    std::mutex mutex;
    StreamEventBuffer buffer{MonoClock::now()};
};

GuardedBuffer& STREAM_EVENT_BUFFER() {
    static GuardedBuffer guarded;
    return guarded;
}

// Held from the swap until the batch is posted, so batches reach the UI thread in swap order
// (an urgent line flushed by the reader never overtakes what the flush task took just before).
// Taken only with the buffer lock held; its holders never take the buffer lock.
std::mutex& batch_handover_mutex() {
    static std::mutex mutex;
    return mutex;
}

// Enough for the batches still queued when the UI thread falls a few behind: with four, a
// stream flat out found the pool empty at one batch in eight to twenty, and every fresh buffer
// pays its page faults again. At most 5 MiB are kept (2.5 MiB in buffers of the usual size).
constexpr std::size_t kPooledBatchBuffers = 8;
constexpr std::size_t kPooledBatchBufferMaxBytes = 2 * kBatchBufferCapacity;

}  // namespace

BatchBufferPool& batch_buffer_pool() {
    static BatchBufferPool pool(kBatchBufferCapacity, kPooledBatchBuffers, kPooledBatchBufferMaxBytes);
    return pool;
}

StreamEventBuffer::StreamEventBuffer(MonoInstant created)
    : pending_lines_(batch_buffer_pool().take()), last_flush_(created) {}

std::optional<std::string> StreamEventBuffer::append(std::string_view line, bool urgent, MonoInstant now) {
    pending_lines_.append(line);
    const bool aged = now > last_flush_ && now - last_flush_ >= kStreamFlushAge;
    if (!urgent && pending_lines_.size() < kStreamBufferBytes && !aged) return std::nullopt;
    return swap_out(now);
}

std::optional<std::string> StreamEventBuffer::take_pending(MonoInstant now) {
    if (pending_lines_.empty()) return std::nullopt;
    return swap_out(now);
}

std::string StreamEventBuffer::swap_out(MonoInstant now) {
    last_flush_ = now;
    return std::exchange(pending_lines_, batch_buffer_pool().take());
}

LockedStreamEventBuffer lock_stream_event_buffer() {
    GuardedBuffer& guarded = STREAM_EVENT_BUFFER();
    return LockedStreamEventBuffer{std::unique_lock(guarded.mutex), guarded.buffer};
}

void append_stream_line(std::string_view line, bool urgent, MonoInstant arrived_at) {
    if (core::APP_IS_SHUTTING_DOWN.load()) return;
    std::optional<std::string> batch;
    std::unique_lock<std::mutex> handover;
    {
        const LockedStreamEventBuffer buffer = lock_stream_event_buffer();
        batch = buffer->append(line, urgent, arrived_at);
        ensure_flush_task_started();
        if (batch) handover = std::unique_lock(batch_handover_mutex());
    }
    if (batch) emit_stream_data_to_windows(std::move(*batch));
}

bool flush_stream_event_buffer() {
    if (core::APP_IS_SHUTTING_DOWN.load()) return false;
    std::optional<std::string> batch;
    std::unique_lock<std::mutex> handover;
    {
        const LockedStreamEventBuffer buffer = lock_stream_event_buffer();
        batch = buffer->take_pending(MonoClock::now());
        if (batch) handover = std::unique_lock(batch_handover_mutex());
    }
    if (batch) emit_stream_data_to_windows(std::move(*batch));
    return true;
}

}  // namespace stream
