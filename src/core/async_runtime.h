#pragma once

#include <asio/io_context.hpp>
#include <asio/thread_pool.hpp>

#include <functional>

namespace core {

// The shared async run time: asynchronous commands and the stream's tasks run on its two
// worker threads; file work that blocks goes to its separate blocking pool, so a slow disk
// never holds the stream.
class AsyncRuntime {
public:
    explicit AsyncRuntime(int threads);
    ~AsyncRuntime();
    AsyncRuntime(const AsyncRuntime&) = delete;
    AsyncRuntime& operator=(const AsyncRuntime&) = delete;

    asio::io_context& context() { return context_; }
    void spawn(std::function<void()> task);
    void spawn_blocking(std::function<void()> task);

private:
    struct Workers;
    asio::io_context context_;
    asio::thread_pool blocking_{4};
    std::unique_ptr<Workers> workers_;
};

AsyncRuntime& async_runtime();

}  // namespace core
