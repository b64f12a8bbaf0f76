#pragma once

#include "stream/mono_clock.h"

#include <cstdint>

namespace stream {

// The publish latency of the last line that carried a "pt": the wall clock at the line's
// arrival minus its "pt". A line notes its "pt" with its arrival on the monotonic clock, which
// the line handler reads anyway; the wall clock is read only when the latency is asked for,
// not once a line. Written and read on the supervisor's strand.
void note_publish_time(std::int64_t publish_time_ms, MonoInstant arrived_at);
// No latency until the next line with a "pt" (a connection closed or stopped).
void forget_publish_time();
bool publish_time_noted();
// kUnknownMs when no line noted a "pt" since the last forget, or the wall clock reads 0 or less.
std::int64_t publish_latency_ms(std::int64_t wall_now_ms, MonoInstant now);

}  // namespace stream
