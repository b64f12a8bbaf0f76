/*
 * Checks how stream lines are gathered into batches and when a batch leaves: on an urgent line, on
 * a full buffer, or once enough time has passed. The first tests drive a StreamEventBuffer
 * directly with made-up instants. The StreamAppend tests go through the shared buffer, the
 * background flush task and the posts to the UI thread, which the recorder holds until run_posted.
 * Across both, lines must arrive complete and in order, and batch buffers must return to their
 * pool.
 */
#include "stream/stream_event_buffer.h"
#include "stream/stream_flush_task.h"

#include "fanout_recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using stream::MonoInstant;
using stream::StreamEventBuffer;

// A fixed instant well above zero: time is passed in, so these tests neither sleep nor depend on
// the real clock.
const MonoInstant kStart{10h};

std::string market_line(int n) { return R"({"op":"mcm","clk":")" + std::to_string(n) + R"(","mc":[{"id":"1.234"}]})" "\r\n"; }

TEST(StreamEventBuffer, AnUrgentLineTakesEverythingBeforeItInOrder) {
    StreamEventBuffer buffer(kStart);
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        expected += market_line(i);
        // One millisecond after the start is too soon for the time rule, and the lines are too
        // short to fill the buffer, so nothing leaves yet.
        EXPECT_FALSE(buffer.append(market_line(i), false, kStart + 1ms));
    }
    const std::string status = R"({"op":"status","id":2,"statusCode":"SUCCESS"})" "\r\n";
    expected += status;
    EXPECT_EQ(buffer.append(status, true, kStart + 1ms), expected);
    EXPECT_EQ(buffer.pending_bytes(), 0u);
}

TEST(StreamEventBuffer, ALineLargerThanTheBufferLeavesWholeAndAFreshBufferFollows) {
    StreamEventBuffer buffer(kStart);
    // 19 bytes before the filler and 4 after it make up the 23 that are taken off.
    const std::string huge = R"({"op":"mcm","pad":")" + std::string(300'000 - 23, 'x') + "\"}\r\n";
    ASSERT_EQ(huge.size(), 300'000u);
    EXPECT_EQ(buffer.append(huge, false, kStart), huge);
    EXPECT_EQ(buffer.pending_bytes(), 0u);
    // The huge line took its buffer with it, so the next one must again have the full batch
    // capacity.
    EXPECT_GE(buffer.pending_capacity(), stream::kBatchBufferCapacity);

    const std::string filler(stream::kStreamBufferBytes - 10, 'y');
    // Ten bytes short of full, so it stays; the ten digits below bring it to exactly
    // kStreamBufferBytes, which is enough to send it.
    EXPECT_FALSE(buffer.append(filler, false, kStart));
    EXPECT_EQ(buffer.append("0123456789", false, kStart)->size(), stream::kStreamBufferBytes);
}

TEST(StreamEventBuffer, ABatchLeavesInTheBufferItFilledNeverCopiedIntoALargerOne) {
    StreamEventBuffer buffer(kStart);
    const std::string line = R"({"op":"mcm","pad":")" + std::string(5000, 'x') + "\"}\r\n";
    for (int batch = 0; batch < 3; ++batch) {
        // Read before the batch is filled. If the buffer had to grow on the way, the capacity it
        // leaves with would differ.
        const std::size_t capacity = buffer.pending_capacity();
        std::optional<std::string> full;
        while (!full) full = buffer.append(line, false, kStart);
        // The line that crosses the threshold stays whole, so a batch can be larger than
        // kStreamBufferBytes and the buffer needs room beyond that.
        EXPECT_GE(full->size(), stream::kStreamBufferBytes);
        EXPECT_EQ(full->capacity(), capacity) << "batch " << batch;
    }
}

TEST(StreamEventBuffer, ALineArriving32msAfterTheLastFlushLeavesWithTheLinesBeforeIt) {
    StreamEventBuffer buffer(kStart);
    EXPECT_FALSE(buffer.append("a\r\n", false, kStart + 10ms));
    EXPECT_FALSE(buffer.append("b\r\n", false, kStart + 20ms));
    EXPECT_FALSE(buffer.append("c\r\n", false, kStart + 30ms));
    // 40 ms after the start is past the 32, so the waiting lines leave along with this one, and
    // the count begins again from here.
    EXPECT_EQ(buffer.append("d\r\n", false, kStart + 40ms), "a\r\nb\r\nc\r\nd\r\n");
    // 71 - 40 = 31 ms, one too few; the next line at 72 makes it 32 and takes both out.
    EXPECT_FALSE(buffer.append("e\r\n", false, kStart + 71ms));
    EXPECT_EQ(buffer.append("f\r\n", false, kStart + 72ms), "e\r\nf\r\n");
    // A clock that reads earlier than the last flush counts as no time passed.
    EXPECT_FALSE(buffer.append("g\r\n", false, kStart));
    // take_pending does not wait for the 32 ms: one millisecond after the last flush it hands over
    // what there is, and afterwards nothing is left to take.
    EXPECT_EQ(buffer.take_pending(kStart + 73ms), "g\r\n");
    EXPECT_FALSE(buffer.take_pending(kStart + 200ms));
}

// The next tick is the first multiple of the period, counted from the start, that is not before
// the waking time. Waking at 100 ms skips the ticks at 64 and 96 and gives 128, while waking
// exactly on 128 gives 128 itself.
TEST(StreamFlushTask, MissedTicksAreSkippedNotCaughtUp) {
    const auto period = stream::kStreamFlushPeriod;
    const struct {
        std::chrono::nanoseconds woke_at;
        std::chrono::nanoseconds next;
    } cases[] = {{1ms, 32ms}, {32ms, 32ms}, {33ms, 64ms}, {100ms, 128ms}, {128ms, 128ms}};
    for (const auto& c : cases) {
        EXPECT_EQ(stream::next_flush_tick(kStart, kStart + c.woke_at, period) - kStart, c.next) << c.woke_at.count();
    }
}

class StreamAppend : public stream_test::FanoutTest {};

TEST_F(StreamAppend, AStatusLineFlushesThePendingLinesWithIt) {
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        expected += market_line(i);
        stream::append_stream_line(market_line(i), false);
    }
    const std::string status = R"({"op":"status","statusCode":"FAILURE","errorCode":"TIMEOUT"})" "\r\n";
    expected += status;
    stream::append_stream_line(status, true);

    // The flush task may have taken some of the lines first; none is left behind or reordered.
    recording->run_posted();
    EXPECT_EQ(recording->main_text(), expected);
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(recording->windows.emissions.empty());
    // The status line must close the last batch sent, with no pending line after it.
    EXPECT_TRUE(recording->windows.emissions.back().text.ends_with(status));
}

TEST_F(StreamAppend, BatchesReachTheUiThreadInTheOrderTheyLeftTheBuffer) {
    std::atomic<bool> appending{true};
    // Flushes without pause to compete with the appends below. A batch taken out by one thread
    // must not be posted after a later one taken by the other.
    std::thread flush_task([&] {
        while (appending.load()) (void)stream::flush_stream_event_buffer();
    });
    std::string expected;
    for (int i = 0; i < 20'000; ++i) {
        // Every fiftieth line is urgent, at 49, 99 and so on, so both threads keep sending batches
        // of their own.
        const bool urgent = i % 50 == 49;
        const std::string line = urgent ? R"({"op":"status","id":)" + std::to_string(i) + R"(,"statusCode":"SUCCESS"})" "\r\n"
                                        : market_line(i);
        expected += line;
        stream::append_stream_line(line, urgent);
    }
    appending.store(false);
    // Joined before the last flush, which then picks up whatever is still pending with no other
    // flush from this test under way.
    flush_task.join();
    (void)stream::flush_stream_event_buffer();

    recording->run_posted();
    EXPECT_EQ(recording->main_text(), expected);
}

// What the stream event buffer takes from the pool comes back once the batch is done with, on
// the UI thread after delivery or at once when no window would take it.
TEST_F(StreamAppend, ABatchsBufferGoesBackToThePoolOnceDoneWith) {
    // The pool is shared by the process, so it is emptied first; the counts below are then exact.
    stream::BatchBufferPool& pool = stream::batch_buffer_pool();
    while (pool.pooled_count() > 0) (void)pool.take();
    const std::string status = R"({"op":"status","id":2,"statusCode":"SUCCESS"})" "\r\n";

    stream::append_stream_line(status, true);
    // The buffer that took the batch's place could not come from the empty pool, and the filled
    // one is still held by the post.
    EXPECT_EQ(pool.pooled_count(), 0u) << "the batch is still on its way";
    recording->run_posted();
    EXPECT_EQ(recording->main_text(), status);
    EXPECT_EQ(pool.pooled_count(), 1u);

    // With no window labels there is nobody to deliver to, so nothing is posted and the buffer has
    // to come back at once.
    recording->windows.set_labels({});
    stream::append_stream_line(status, true);
    EXPECT_EQ(recording->posted_count(), 0u);
    EXPECT_EQ(pool.pooled_count(), 1u) << "the batch took the pooled buffer's place and gave its own back";
    // The buffer must come back with its capacity, or the next batch would have to allocate again.
    EXPECT_GE(pool.take().capacity(), stream::kBatchBufferCapacity);
}

TEST_F(StreamAppend, NothingIsTakenInDuringShutdown) {
    // Set before the append, so that even an urgent line, which would otherwise leave at once, is
    // neither buffered nor posted.
    core::APP_IS_SHUTTING_DOWN.store(true);
    stream::append_stream_line("{\"op\":\"status\",\"statusCode\":\"SUCCESS\"}\r\n", true);
    EXPECT_EQ(stream::lock_stream_event_buffer()->pending_bytes(), 0u);
    EXPECT_EQ(recording->posted_count(), 0u);
}

// Polls every millisecond and gives up after five seconds with false, so a task that never acts
// fails the test and does not hang it. The condition is tested before the deadline.
bool wait_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST_F(StreamAppend, TheFlushTaskSendsALoneLineAndRunsAgainWhenTheStreamReopensAfterShutdown) {
    const std::string line = market_line(1);
    stream::append_stream_line(line, false);
    // No second line follows and this one is not urgent, so only the flush task can send it.
    ASSERT_TRUE(wait_until([&] { return recording->posted_count() > 0; })) << "the flush task never sent the line";
    recording->run_posted();
    EXPECT_EQ(recording->main_text(), line);

    core::APP_IS_SHUTTING_DOWN.store(true);
    // The end of the task has to be seen before the stream reopens; otherwise the next line could
    // find the old task still marked as started and would not show that a new one is.
    ASSERT_TRUE(wait_until([] { return !stream::FLUSH_TASK_STARTED.load(); })) << "the flush task did not end";

    // A registration reopens the stream; its first line starts the task again.
    core::APP_IS_SHUTTING_DOWN.store(false);
    const std::string after = market_line(2);
    stream::append_stream_line(after, false);
    EXPECT_TRUE(stream::FLUSH_TASK_STARTED.load());
    ASSERT_TRUE(wait_until([&] { return recording->posted_count() > 0; })) << "the line waits for a later one";
    recording->run_posted();
    // The recorder's text adds up over both deliveries, so the first line is expected again in
    // front of the second.
    EXPECT_EQ(recording->main_text(), line + after);
}

}  // namespace
