/*
 * Checks that work posted from any thread runs on the UI thread, and that a command's reply
 * reaches its receiver once and on that thread. The fixture makes the test's own thread the UI
 * thread, so posted tasks run only while the test pumps the default GLib context. Replies given on
 * the test thread arrive before the call returns, whereas those from a worker need pumping.
 */
#include "shell/invocation.h"
#include "shell/ui_thread.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// Runs the default main context until `done` holds or two seconds pass.
template <class Done>
bool pump_until(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // FALSE makes the iteration return when nothing is pending; a blocking one could wait past
        // the deadline.
        g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class UiThread : public ::testing::Test {
protected:
    void SetUp() override { shell::adopt_ui_thread(); }
};

TEST_F(UiThread, TasksFromManyThreadsRunOnTheUiThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kTasks = 500;
    std::vector<std::vector<int>> seen(kThreads);
    int ran_elsewhere = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i) {
                // t and i are copied because the loop moves on before the task runs. The counters
                // need no lock, as the tasks run one after another on the UI thread.
                shell::post_to_ui([&, t, i] {
                    if (!shell::on_ui_thread()) ++ran_elsewhere;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // The threads finish before any pumping, so posting must not wait for the task to run.
    for (auto& poster : posters) poster.join();
    ASSERT_TRUE(pump_until([&] {
        std::size_t total = 0;
        for (const auto& s : seen) total += s.size();
        return total == kThreads * kTasks;
    }));
    EXPECT_EQ(ran_elsewhere, 0);
    // Order is promised within one thread only; how the four sequences interleave is left open.
    for (const auto& s : seen) {
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(s[i], i);
    }
}

TEST_F(UiThread, TasksPostedFromTheUiThreadWaitTheirTurn) {
    std::vector<int> order;
    shell::post_to_ui([&] {
        order.push_back(1);
        // The inner task joins the end of the queue, behind the one posted below. Running it at
        // once would give 1, 3, 2.
        shell::post_to_ui([&] { order.push_back(3); });
    });
    shell::post_to_ui([&] { order.push_back(2); });
    ASSERT_TRUE(pump_until([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

struct Delivered {
    int count = 0;
    shell::ReplyKind kind = shell::ReplyKind::Error;
    std::string body;
    bool on_ui = false;
};

// The reply keeps a reference to the record, so the record must outlive it.
shell::Reply recording_reply(Delivered& into) {
    return shell::Reply([&into](shell::ReplyKind kind, std::string body) {
        ++into.count;
        into.kind = kind;
        into.body = std::move(body);
        into.on_ui = shell::on_ui_thread();
    });
}

TEST_F(UiThread, AReplyIsDeliveredExactlyOnce) {
    Delivered delivered;
    {
        // The inner scope destroys the reply before the count is read, so the answer given on
        // destruction must also be suppressed once a reply was sent.
        const auto reply = recording_reply(delivered);
        reply.resolve({{"version", "0.4.51"}});
        reply.reject("too late");
        reply.resolve(1);
    }
    EXPECT_EQ(delivered.count, 1);
    EXPECT_EQ(delivered.kind, shell::ReplyKind::Value);
    EXPECT_EQ(delivered.body, R"({"version":"0.4.51"})");
}

TEST_F(UiThread, AReplyDroppedUnansweredRejectsTheCall) {
    // The reply is destroyed at the end of its block without an answer, which has to reject the
    // call so that the caller is not left waiting.
    Delivered delivered;
    { const auto reply = recording_reply(delivered); }
    EXPECT_EQ(delivered.count, 1);
    EXPECT_EQ(delivered.kind, shell::ReplyKind::Error);
    EXPECT_EQ(delivered.body, "the command ended without an answer");
}

TEST_F(UiThread, AReplyAnsweredOnAWorkerIsDeliveredOnTheUiThread) {
    Delivered delivered;
    std::thread worker([reply = recording_reply(delivered)] { reply.reject("CONNECT|refused"); });
    worker.join();
    // Joining the worker is not enough: the delivery is queued for the UI thread and happens
    // during the pumping.
    ASSERT_TRUE(pump_until([&] { return delivered.count == 1; }));
    EXPECT_TRUE(delivered.on_ui);
    EXPECT_EQ(delivered.kind, shell::ReplyKind::Error);
    EXPECT_EQ(delivered.body, "CONNECT|refused");
}

TEST_F(UiThread, BytesAreDeliveredRaw) {
    Delivered delivered;
    // The length is explicit because the data starts with a NUL, which would otherwise end the
    // string.
    recording_reply(delivered).resolve_bytes(std::string("\0\xFF\x01", 3));
    EXPECT_EQ(delivered.kind, shell::ReplyKind::Bytes);
    EXPECT_EQ(delivered.body, std::string("\0\xFF\x01", 3));
}

TEST_F(UiThread, InvalidUtf8InAResultIsReplacedNotThrown) {
    Delivered delivered;
    recording_reply(delivered).resolve(std::string("bad \xFF byte"));
    EXPECT_EQ(delivered.kind, shell::ReplyKind::Value);
    // The byte FF cannot occur in UTF-8 and is replaced by U+FFFD, encoded as EF BF BD. The outer
    // quotes are there because the value is sent as JSON.
    EXPECT_EQ(delivered.body, "\"bad \xEF\xBF\xBD byte\"");
}

}  // namespace
