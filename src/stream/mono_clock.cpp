#include "stream/mono_clock.h"

namespace stream {

std::uint64_t elapsed_ms(MonoInstant from, MonoInstant to) {
    if (to <= from) return 0;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

std::uint64_t mono_ms() {
    const MonoInstant now = MonoClock::now();
    // The origin is this very reading on the first call, so the first call answers exactly 0.
    static const MonoInstant origin = now;
    return elapsed_ms(origin, now);
}

}  // namespace stream
