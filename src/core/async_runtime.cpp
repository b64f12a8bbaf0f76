/*
 * Runs posted tasks on two executors, an io_context driven by worker threads and a fixed blocking
 * pool; both spawn calls go through post_guarded.
 */
#include "core/async_runtime.h"

#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>

#include <cstdio>
#include <exception>
#include <thread>
#include <vector>

namespace core {

// The guard keeps context_.run() from returning while no work is queued; without it the workers
// could end at once.
struct AsyncRuntime::Workers {
    asio::executor_work_guard<asio::io_context::executor_type> guard;
    std::vector<std::thread> threads;
};

AsyncRuntime::AsyncRuntime(int threads)
    : workers_(std::make_unique<Workers>(Workers{asio::make_work_guard(context_), {}})) {
    for (int i = 0; i < threads; ++i) {
        workers_->threads.emplace_back([this] { context_.run(); });
    }
}

AsyncRuntime::~AsyncRuntime() {
    // Blocking tasks finish first, while the workers still run. stop() then leaves queued context_
    // tasks unrun, and the joins wait for those in progress.
    blocking_.join();
    workers_->guard.reset();
    context_.stop();
    for (auto& thread : workers_->threads) thread.join();
}

namespace {

template <class Executor>
void post_guarded(Executor& executor, std::function<void()> task) {
    // An exception that left the handler would end the process through std::terminate.
    asio::post(executor, [task = std::move(task)] {
        try {
            task();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "[WARN] async task failed: %s\n", error.what());
        }
    });
}

}  // namespace

void AsyncRuntime::spawn(std::function<void()> task) { post_guarded(context_, std::move(task)); }

void AsyncRuntime::spawn_blocking(std::function<void()> task) { post_guarded(blocking_, std::move(task)); }

AsyncRuntime& async_runtime() {
    static AsyncRuntime runtime(2);
    return runtime;
}

}  // namespace core
