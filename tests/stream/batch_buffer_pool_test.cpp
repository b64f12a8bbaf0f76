/*
 * Checks how the buffer pool recycles strings: a returned buffer comes back cleared but with the
 * same memory, and what the pool keeps is bounded by a buffer count, a byte total and a minimum
 * capacity. Each pool here keeps at most 2 buffers and 4,000 bytes.
 */
#include "stream/batch_buffer_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stream::BatchBufferPool;

constexpr std::size_t kCapacity = 1000;

TEST(BatchBufferPool, ABufferGivenBackIsTakenAgainEmpty) {
    BatchBufferPool pool(kCapacity, 2, 4 * kCapacity);
    std::string buffer = pool.take();
    EXPECT_GE(buffer.capacity(), kCapacity);
    buffer.assign(600, 'x');
    // A string this large lives on the heap, so its address survives the moves into and out of the
    // pool and identifies the allocation.
    const char* memory = buffer.data();
    pool.give_back(std::move(buffer));

    const std::string again = pool.take();
    EXPECT_EQ(again.data(), memory);
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(pool.pooled_count(), 0u);
}

TEST(BatchBufferPool, KeepsNoMoreBuffersOrBytesThanItsBounds) {
    const struct {
        const char* name;
        std::vector<std::size_t> given_back;  // capacities
        std::size_t kept;
    } cases[] = {
        {"up to the count", {kCapacity, kCapacity, kCapacity, kCapacity}, 2},
        {"one grown past the byte bound", {5 * kCapacity}, 0},
        {"one grown within it", {3 * kCapacity}, 1},
        {"one too small for a batch", {kCapacity / 2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BatchBufferPool pool(kCapacity, 2, 4 * kCapacity);
        for (const std::size_t capacity : c.given_back) {
            std::string buffer;
            buffer.reserve(capacity);
            pool.give_back(std::move(buffer));
        }
        EXPECT_EQ(pool.pooled_count(), c.kept);
        // reserve may give more than was asked for, so the byte total is checked as a range.
        EXPECT_GE(pool.pooled_bytes(), c.kept * kCapacity);
        EXPECT_LE(pool.pooled_bytes(), c.kept * 4 * kCapacity);
    }
}

}  // namespace
