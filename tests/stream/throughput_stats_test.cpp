/*
 * Checks the throughput summary written when a connected stretch ends. Counters only grow, and
 * times and uptime are passed in, so on_tick works on differences and the test needs no real
 * clock.
 */
#include "stream/throughput_stats.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(ThroughputStats, OneSummaryPerConnectedStretchAndNoneTooSoon) {
    const stream::MonoInstant start{};
    stream::StreamCounters counters;
    stream::ThroughputStats stats(start, counters, 1);
    std::uint64_t uptime = 1'000'000;

    EXPECT_EQ(stats.on_tick(start + 2s, counters, 1, true, uptime), std::nullopt);  // connected: a window starts
    // The stretch runs from 2 s to 12 s: 100 messages and 100 KB in 10 s give 10 each per second,
    // 50000 ns over 2 samples give 25.0 us, and 4000000 ns are 4 ms.
    counters = {.msgs = 100, .bytes = 102400, .proc_nanos = 50000, .proc_samples = 2, .dispatch_nanos = 4'000'000};
    const auto first = stats.on_tick(start + 12s, counters, 1, false, uptime);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first,
              "msgs=100 msgPerS=10 peakMsgPerS=10 kbPerS=10 peakKbPerS=10 procUs=25.0 procN=2 dispMs=4 "
              "peakDispPct=0.0 busyPct=0.0 sup=0 winS=10");

    // Another stretch within 15 minutes: withheld, and counted in the next summary.
    EXPECT_EQ(stats.on_tick(start + 14s, counters, 2, true, uptime + 1000), std::nullopt);
    counters.msgs += 10;
    EXPECT_EQ(stats.on_tick(start + 16s, counters, 2, false, uptime + 3000), std::nullopt);
    // A stretch without a message writes nothing.
    EXPECT_EQ(stats.on_tick(start + 18s, counters, 3, true, uptime + 900'000), std::nullopt);
    EXPECT_EQ(stats.on_tick(start + 20s, counters, 3, false, uptime + 900'000), std::nullopt);
    EXPECT_EQ(stats.on_tick(start + 22s, counters, 4, true, uptime + 900'000), std::nullopt);
    counters.msgs += 10;
    // Exactly 900000 ms after the first summary is late enough. sup=1 counts the withheld stretch
    // but not the one without messages.
    const auto later = stats.on_tick(start + 24s, counters, 4, false, uptime + 900'000);
    ASSERT_TRUE(later);
    EXPECT_NE(later->find(" sup=1 "), std::string::npos) << *later;
    EXPECT_NE(later->find("busyPct=n/a"), std::string::npos) << *later;
}

}  // namespace
