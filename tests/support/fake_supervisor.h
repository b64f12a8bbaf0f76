/*
 * Stands in for the supervisor behind a stream::ReconcileChannel. Code under test sends a command
 * through the channel, `receive` records it on the sender's thread and then answers, fails, drops
 * or holds the reply as `does` says. One worker thread runs the io_context whose executor the
 * channel uses for its timers. The channel captures this object's address, so it must not be used
 * after the object is gone.
 */
#pragma once

#include "stream/commands.h"
#include "stream/reconcile_request.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// A command channel whose supervisor does what the test says with every command it is sent,
// and keeps what it was asked.
struct FakeSupervisor {
    enum class Does { Answers, Fails, DropsTheReply, KeepsTheReply, IsGone };

    // The thread starts in the body, once io and guard exist; without the guard, run() would
    // return as soon as it found no work.
    explicit FakeSupervisor(Does does = Does::Answers) : does(does) { worker = std::thread([this] { io.run(); }); }
    ~FakeSupervisor() {
        // stop() ends run() even with timers pending, and the join must finish before io is
        // destroyed.
        guard.reset();
        io.stop();
        worker.join();
    }

    stream::ReconcileChannel channel(bool started = true) {
        return {
            .started = [started] { return started; },
            .send = [this](stream::ConnCmd command) { return receive(std::move(command)); },
            .timers = io.get_executor(),
            .reply_timeout = std::chrono::milliseconds(20),
        };
    }

    Does does;
    std::vector<stream::SubscriptionParams> sent;
    std::vector<bool> forced;
    std::vector<stream::ConnCmd> kept;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(io);
    std::thread worker;

private:
    bool receive(stream::ConnCmd command) {
        if (does == Does::IsGone) return false;
        if (auto* reconcile = std::get_if<stream::Reconcile>(&command)) {
            sent.push_back(reconcile->params);
            forced.push_back(reconcile->force);
            if (does == Does::Answers) reconcile->reply.send(std::string("Subscribed."));
            if (does == Does::Fails) reconcile->reply.send(util::err("stopped"));
        }
        if (auto* stop = std::get_if<stream::Stop>(&command); stop && stop->reply && does == Does::Answers) {
            stop->reply->send(std::string("Stream stopped."));
        }
        // Moved last, because the pointers above look into `command`. Keeping it holds the reply
        // open, whereas DropsTheReply lets it die on return.
        if (does == Does::KeepsTheReply) kept.push_back(std::move(command));
        return true;
    }
};

}  // namespace test_support
