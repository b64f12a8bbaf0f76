/*
 * Guards the queue and its closed flag with one mutex, and notifies after releasing it so that a
 * woken receiver does not block on the lock. Closing leaves queued commands in place: take_all
 * still returns them while push refuses new ones.
 */
#include "stream/command_queue.h"

namespace stream {

CommandQueue::CommandQueue(const asio::any_io_executor& executor) : ready_(executor) {}

bool CommandQueue::push(ConnCmd command) {
    {
        const std::lock_guard lock(mutex_);
        if (closed_) return false;
        queue_.push_back(std::move(command));
    }
    ready_.notify_one();
    return true;
}

std::deque<ConnCmd> CommandQueue::take_all() {
    const std::lock_guard lock(mutex_);
    return std::exchange(queue_, {});
}

bool CommandQueue::empty() const {
    const std::lock_guard lock(mutex_);
    return queue_.empty();
}

void CommandQueue::close() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    ready_.notify_one();
}

bool CommandQueue::closed() const {
    const std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace stream
