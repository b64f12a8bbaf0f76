#pragma once

#include <asio/io_context.hpp>

#include <functional>

namespace app {

// The shared async run time: asynchronous commands and the stream's tasks run on its two
// worker threads.
class AsyncRuntime {
public:
    explicit AsyncRuntime(int threads);
    ~AsyncRuntime();
    AsyncRuntime(const AsyncRuntime&) = delete;
    AsyncRuntime& operator=(const AsyncRuntime&) = delete;

    asio::io_context& context() { return context_; }
    void spawn(std::function<void()> task);

private:
    struct Workers;
    asio::io_context context_;
    std::unique_ptr<Workers> workers_;
};

AsyncRuntime& async_runtime();

}  // namespace app
