/*
 * Checks that elapsed time is cut to whole milliseconds and held at zero when the clock seems to
 * run backwards, and that the process clock starts at zero and never decreases.
 */
#include "stream/mono_clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(MonoClock, ElapsedIsWholeMillisecondsAndNeverNegative) {
    // Any fixed instant would do; the offsets below are taken from it, and the negative ones put
    // the later reading before it.
    const stream::MonoInstant origin{1h};
    const struct {
        stream::MonoClock::duration offset;
        std::uint64_t expected;
    } cases[] = {
        {0ns, 0}, {999'999ns, 0}, {250ms + 900us, 250}, {1s + 999'999ns, 1000}, {-1ms, 0}, {-5s, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(stream::elapsed_ms(origin, origin + c.offset), c.expected) << c.offset.count();
}

// The origin is process-wide, so this is the only test that calls mono_ms.
TEST(MonoClock, TheFirstCallFixesTheOriginAndLaterCallsNeverGoBack) {
    EXPECT_EQ(stream::mono_ms(), 0u);
    std::uint64_t previous = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t now = stream::mono_ms();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
