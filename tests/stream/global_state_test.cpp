/*
 * Checks the process-wide stream state behind safe_lock_global(): its starting values, that a
 * write outlasts the lock it was made under, and that increments from several threads are not
 * lost. Both tests work on the same state, so each puts back a fresh GlobalState before it ends.
 */
#include "stream/global_state.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(GlobalState, StartsEmptyAndKeepsWhatIsWrittenUnderTheLock) {
    {
        const stream::LockedGlobal global = stream::safe_lock_global();
        EXPECT_TRUE(global.lock.owns_lock());
        EXPECT_TRUE(global->capped_markets.empty());
        EXPECT_FALSE(global->last_params);
        EXPECT_FALSE(global->market_initial_clk || global->market_clk || global->order_initial_clk ||
                     global->order_clk || global->connection_id);
        EXPECT_FALSE(global->last_message_at);
        EXPECT_EQ(global->reconnect_attempts, 0u);
        EXPECT_FALSE(global->stream_connected);
        global->last_params.emplace().market_ids = "1.1";
        global->connection_id = "002-1";
    }
    {
        const stream::LockedGlobal global = stream::safe_lock_global();
        ASSERT_TRUE(global->last_params);
        EXPECT_EQ(global->last_params->market_ids, "1.1");
        EXPECT_EQ(global->connection_id, "002-1");
        global.state = stream::GlobalState{};
    }
}

TEST(GlobalState, TheLockExcludesOtherThreads) {
    constexpr int kThreads = 4;
    constexpr int kIncrements = 10'000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            // The unnamed holder lives to the end of the statement, so the read, the add and the
            // write happen under one lock; 4 threads of 10,000 then give exactly 40,000.
            for (int i = 0; i < kIncrements; ++i) ++stream::safe_lock_global()->reconnect_attempts;
        });
    }
    for (auto& thread : threads) thread.join();
    const stream::LockedGlobal global = stream::safe_lock_global();
    EXPECT_EQ(global->reconnect_attempts, static_cast<std::uint32_t>(kThreads * kIncrements));
    global.state = stream::GlobalState{};
}

}  // namespace
