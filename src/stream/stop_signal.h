#pragma once

#include <asio/any_io_executor.hpp>
#include <asio/awaitable.hpp>
#include <asio/error_code.hpp>
#include <asio/experimental/concurrent_channel.hpp>

#include <atomic>

namespace stream {

// Wakes one waiting task, or leaves one permit for the next waiter when none waits. Any thread
// may notify; a wait can be cancelled.
class Notification {
public:
    explicit Notification(const asio::any_io_executor& executor);
    void notify_one();
    asio::awaitable<void> notified();

private:
    asio::experimental::concurrent_channel<void(asio::error_code, bool)> channel_;
};

// The flag that says a stop was asked for, and the notification that follows setting it.
struct StopSignal {
    const std::atomic<bool>* requested;
    Notification* notify;
};

// STOP_NOTIFY: notified after STOP_REQUESTED is set, by the stop command and at shutdown; it
// lives on the async run time, where the supervisor waits.
Notification& STOP_NOTIFY();

// STOP_REQUESTED with STOP_NOTIFY.
StopSignal process_stop_signal();

// Completes as soon as the flag is set: checked first, then again after every notification.
asio::awaitable<void> wait_for_stop(StopSignal stop);

}  // namespace stream
