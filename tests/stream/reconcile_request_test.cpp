#include "stream/reconcile_request.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A channel whose supervisor does what each case says with the command it is sent.
struct Supervisor {
    enum class Does { Answers, Fails, DropsTheReply, KeepsTheReply, IsGone };

    explicit Supervisor(Does does) : does(does) { worker = std::thread([this] { io.run(); }); }
    ~Supervisor() {
        guard.reset();
        io.stop();
        worker.join();
    }

    stream::ReconcileChannel channel(bool started = true) {
        return {
            .started = [started] { return started; },
            .send =
                [this](stream::ConnCmd command) {
                    auto& reconcile = std::get<stream::Reconcile>(command);
                    force = reconcile.force;
                    switch (does) {
                        case Does::Answers: reconcile.reply.send(std::string("Subscribed.")); break;
                        case Does::Fails: reconcile.reply.send(util::err("stopped")); break;
                        case Does::DropsTheReply: break;
                        case Does::KeepsTheReply: kept.push_back(std::move(command)); break;
                        case Does::IsGone: return false;
                    }
                    return true;
                },
            .timers = io.get_executor(),
            .reply_timeout = 20ms,
        };
    }

    Does does;
    bool force = false;
    std::vector<stream::ConnCmd> kept;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(io);
    std::thread worker;
};

TEST(ReconcileRequest, EveryWayItEndsHasItsText) {
    using Does = Supervisor::Does;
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
        Supervisor supervisor(c.does);
        std::promise<util::Result<std::string>> answer;
        auto answered = answer.get_future();
        stream::send_reconcile_cmd(supervisor.channel(c.started), {}, true,
                                   [&answer](util::Result<std::string> a) { answer.set_value(std::move(a)); });
        ASSERT_EQ(answered.wait_for(5s), std::future_status::ready) << c.text;
        const auto result = answered.get();
        EXPECT_EQ(result.ok(), c.ok) << c.text;
        EXPECT_EQ(result.ok() ? *result : result.error(), c.text);
        if (c.started && c.does != Does::IsGone) {
            EXPECT_TRUE(supervisor.force);
        }
        // A reply that comes after the time-out is not a second answer.
        for (auto& command : supervisor.kept) std::get<stream::Reconcile>(command).reply.send(std::string("late"));
    }
}

}  // namespace
