#pragma once

#include <chrono>
#include <cstdint>

namespace stream {

using MonoClock = std::chrono::steady_clock;
using MonoInstant = MonoClock::time_point;

// Whole milliseconds from `from` to `to`, truncated; 0 when `to` is earlier.
std::uint64_t elapsed_ms(MonoInstant from, MonoInstant to);

// Milliseconds on the monotonic clock since an origin fixed at the first call (which answers 0).
std::uint64_t mono_ms();

}  // namespace stream
