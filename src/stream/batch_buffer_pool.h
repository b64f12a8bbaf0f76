#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace stream {

// Buffers handed back after use, for the next user to take instead of allocating: freed and
// allocated again each time, a large buffer's pages fault in anew whenever the heap was trimmed
// in between. Bounded: at most `max_count` buffers, none larger than `max_bytes`; what comes back
// beyond that is freed. One lock per buffer taken or given back; any thread may do either.
class BatchBufferPool {
public:
    BatchBufferPool(std::size_t capacity, std::size_t max_count, std::size_t max_bytes);

    // An empty buffer with at least the pool's capacity: a pooled one when there is one.
    std::string take();
    // Keeps the buffer for a later take while the pool has room; otherwise frees it.
    void give_back(std::string buffer);

    std::size_t pooled_count() const;
    std::size_t pooled_bytes() const;

private:
    const std::size_t capacity_;
    const std::size_t max_count_;
    const std::size_t max_bytes_;
    mutable std::mutex mutex_;
    std::vector<std::string> buffers_;
};

}  // namespace stream
