/*
 * Remembers the latest publish time with its local arrival, and works out how late that message
 * came. The two values are separate atomics, and `kUnknownMs` in the publish time marks both as
 * unset, so forgetting resets just that one.
 */
#include "stream/publish_latency.h"

#include "stream/stream_statics.h"

#include <atomic>

namespace stream {
namespace {

std::atomic<std::int64_t> LAST_PUBLISH_TIME_MS{kUnknownMs};
std::atomic<MonoInstant::rep> LAST_PUBLISH_ARRIVED_AT{0};

}  // namespace

void note_publish_time(std::int64_t publish_time_ms, MonoInstant arrived_at) {
    LAST_PUBLISH_ARRIVED_AT.store(arrived_at.time_since_epoch().count(), std::memory_order_relaxed);
    LAST_PUBLISH_TIME_MS.store(publish_time_ms, std::memory_order_relaxed);
}

void forget_publish_time() { LAST_PUBLISH_TIME_MS.store(kUnknownMs); }

bool publish_time_noted() { return LAST_PUBLISH_TIME_MS.load(std::memory_order_relaxed) != kUnknownMs; }

std::int64_t publish_latency_ms(std::int64_t wall_now_ms, MonoInstant now) {
    const std::int64_t publish_time = LAST_PUBLISH_TIME_MS.load(std::memory_order_relaxed);
    if (publish_time == kUnknownMs) return kUnknownMs;
    const MonoInstant arrived{MonoInstant::duration(LAST_PUBLISH_ARRIVED_AT.load(std::memory_order_relaxed))};
    // Steps the wall clock back to the arrival, so waiting since then is not counted: now 10000,
    // arrived 300 ms ago, published 9500 gives 9700 - 9500 = 200.
    const std::int64_t wall_at_arrival = wall_now_ms - static_cast<std::int64_t>(elapsed_ms(arrived, now));
    if (wall_at_arrival <= 0) return kUnknownMs;
    // Negative when the publish time is ahead of the local wall clock.
    return wall_at_arrival - publish_time;
}

}  // namespace stream
