#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace shell::http {

// Raised by whoever cancels a request; the worker running it checks it and is woken to do so.
class CancelSignal {
public:
    void raise();
    bool raised() const { return raised_.load(); }
    // Called on every later raise(); set before the request is handed to its worker.
    void set_waker(std::function<void()> wake);

private:
    std::atomic<bool> raised_{false};
    std::mutex mutex_;
    std::function<void()> wake_;
};

}  // namespace shell::http
