/*
 * Recycles string buffers so that their memory need not be allocated anew for each use. A buffer
 * leaves through take and returns through give_back; the mutex guards just the list, and the size
 * limits are fixed at construction.
 */
#include "stream/batch_buffer_pool.h"

#include <utility>

namespace stream {

BatchBufferPool::BatchBufferPool(std::size_t capacity, std::size_t max_count, std::size_t max_bytes)
    : capacity_(capacity), max_count_(max_count), max_bytes_(max_bytes) {
    // Room for the full count is made up front, so returning a buffer does not grow the list under
    // the lock.
    buffers_.reserve(max_count);
}

std::string BatchBufferPool::take() {
    std::string buffer;
    {
        const std::lock_guard lock(mutex_);
        if (!buffers_.empty()) {
            buffer = std::move(buffers_.back());
            buffers_.pop_back();
        }
    }
    buffer.clear();
    // Allocates for a new buffer, outside the lock; a pooled one already has this capacity,
    // because give_back turns smaller ones away.
    buffer.reserve(capacity_);
    return buffer;
}

void BatchBufferPool::give_back(std::string buffer) {
    // Too small would force a new allocation on the next take, and too large would keep one
    // unusual peak in memory.
    if (buffer.capacity() < capacity_ || buffer.capacity() > max_bytes_) return;
    const std::lock_guard lock(mutex_);
    // When the pool is full the buffer is simply freed on return.
    if (buffers_.size() < max_count_) buffers_.push_back(std::move(buffer));
}

std::size_t BatchBufferPool::pooled_count() const {
    const std::lock_guard lock(mutex_);
    return buffers_.size();
}

std::size_t BatchBufferPool::pooled_bytes() const {
    const std::lock_guard lock(mutex_);
    std::size_t bytes = 0;
    // Counts capacity, the memory really held, and not the length of the old content.
    for (const std::string& buffer : buffers_) bytes += buffer.capacity();
    return bytes;
}

}  // namespace stream
