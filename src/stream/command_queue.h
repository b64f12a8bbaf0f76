#pragma once

#include "stream/commands.h"
#include "stream/stop_signal.h"

#include <deque>
#include <mutex>

namespace stream {

// The supervisor's command channel: unbounded, many senders, one receiver that takes
// everything queued at once.
class CommandQueue {
public:
    explicit CommandQueue(const asio::any_io_executor& executor);

    // False, dropping the command, once the channel is closed.
    bool push(ConnCmd command);
    // Every queued command, in arrival order.
    std::deque<ConnCmd> take_all();
    bool empty() const;
    void close();
    bool closed() const;

    // Notified after every push and at closing.
    Notification& ready() { return ready_; }

private:
    mutable std::mutex mutex_;
    std::deque<ConnCmd> queue_;
    bool closed_ = false;
    Notification ready_;
};

}  // namespace stream
