/*
 * Checks the numeric and text rules for a live connection through tables of inputs: how long to
 * wait before reconnecting, after how long a silence it counts as dead, and how text from the
 * exchange is made fit for a log line. The functions under test get all they need as arguments, so
 * no clock or socket takes part.
 */
#include "stream/liveness_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ReconnectDelay, GrowsFromImmediateToAtMostFiveSeconds) {
    const struct {
        std::uint32_t attempts;
        std::int64_t low;
        std::int64_t high;
    } cases[] = {{0, 0, 0}, {1, 500, 999}, {2, 1000, 1999}, {3, 2000, 3999}, {4, 2500, 4999}, {9, 2500, 4999},
                 {4294967295u, 2500, 4999}};
    for (const auto& c : cases) {
        // The jitter may be far larger than the spread it is used for, so it has to be folded into
        // the range; the largest attempt count must not overflow the doubling either.
        for (const std::uint64_t jitter : {0ull, 1ull, 499ull, 2499ull, 999999999ull}) {
            const auto delay = stream::reconnect_delay(c.attempts, jitter).count();
            EXPECT_GE(delay, c.low) << c.attempts << " " << jitter;
            EXPECT_LE(delay, c.high) << c.attempts << " " << jitter;
        }
    }
    // The top of the third range is reached: 2000 + 1999.
    EXPECT_EQ(stream::reconnect_delay(3, 1999).count(), 3999);
}

TEST(DeadAfter, IsTwoPointFourHeartbeatsAndNeverBelowTwelveSeconds) {
    // A zero heartbeat is left out and the smaller of the others counts: 25000 and 30000 give
    // 25000 * 2.4 = 60000. The result stays between 12000 and 72000, so 100000 gives no more than
    // 30000 does.
    const struct {
        std::uint64_t market;
        std::uint64_t order;
        std::uint64_t dead_after;
    } cases[] = {{0, 0, 12000},     {5000, 0, 12000},   {20000, 0, 48000},  {0, 20000, 48000}, {20000, 5000, 12000},
                 {100, 0, 12000},   {30000, 0, 72000},  {100000, 0, 72000}, {25000, 30000, 60000}};
    for (const auto& c : cases) {
        EXPECT_EQ(stream::dead_after_ms(c.market, c.order), c.dead_after) << c.market << " " << c.order;
    }
}

TEST(ExchangeLogText, KeepsIdsAndCodesAndDefusesTheRest) {
    EXPECT_EQ(stream::exchange_log_text("002-051134157842-432409"), "002-051134157842-432409");
    EXPECT_EQ(stream::exchange_log_text("INVALID_CLOCK"), "INVALID_CLOCK");
    // Space, equals sign and line feed each become a question mark, so the text can add neither a
    // field nor a line to the log.
    EXPECT_EQ(stream::exchange_log_text("X connId=forged\nevent=fake"), "X?connId?forged?event?fake");
    EXPECT_EQ(stream::exchange_log_text(std::string(500, 'a')).size(), 64u);
}

}  // namespace
