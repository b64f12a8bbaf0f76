/*
 * Sends one reconcile command to a fake supervisor for each way the exchange can end, and checks
 * the text the caller's callback gets. The fake is told beforehand how to behave, the callback
 * fulfils a promise, and the test waits on its future. Replies that the fake kept are sent at the
 * end, after the time-out has already been answered.
 */
#include "stream/reconcile_request.h"

#include "support/fake_supervisor.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

using test_support::FakeSupervisor;

TEST(ReconcileRequest, EveryWayItEndsHasItsText) {
    using Does = FakeSupervisor::Does;
    const struct {
        Does does;
        bool started;
        bool ok;
        const char* text;
    } cases[] = {
        {Does::Answers, false, false, "connection supervisor not started"},
        {Does::IsGone, true, false, "connection supervisor unavailable"},
        {Does::Answers, true, true, "Subscribed."},
        {Does::Fails, true, false, "stopped"},
        {Does::DropsTheReply, true, false, "reconcile superseded/cancelled"},
        {Does::KeepsTheReply, true, false, "reconcile timed out"},
    };
    for (const auto& c : cases) {
        FakeSupervisor supervisor(c.does);
        // A promise takes one value: a second call of the callback would make set_value throw, so
        // this also guards against answering twice.
        std::promise<util::Result<std::string>> answer;
        auto answered = answer.get_future();
        stream::send_reconcile_cmd(supervisor.channel(c.started), {}, true,
                                   [&answer](util::Result<std::string> a) { answer.set_value(std::move(a)); });
        // Five seconds must outlast the request's own time-out, or the case that keeps the reply
        // would fail here.
        ASSERT_EQ(answered.wait_for(5s), std::future_status::ready) << c.text;
        const auto result = answered.get();
        EXPECT_EQ(result.ok(), c.ok) << c.text;
        EXPECT_EQ(result.ok() ? *result : result.error(), c.text);
        // A command is expected to arrive only when the supervisor was started and is still there;
        // the force flag given above must then come through unchanged.
        if (c.started && c.does != Does::IsGone) {
            EXPECT_EQ(supervisor.forced, std::vector<bool>{true});
        }
        // A reply that comes after the time-out is not a second answer.
        for (auto& command : supervisor.kept) std::get<stream::Reconcile>(command).reply.send(std::string("late"));
    }
}

}  // namespace
