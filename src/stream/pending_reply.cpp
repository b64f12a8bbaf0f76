/*
 * Lets several possible outcomes race to answer one request. They all end in `settle`, where the
 * first to set `settled_` under the mutex takes the callback and later ones return. The sender
 * calls `sent` after its send, which separates a drop inside the send from a later one.
 */
#include "stream/pending_reply.h"

#include <asio/steady_timer.hpp>

namespace stream {

PendingReply::PendingReply(ReplyDone done, util::Result<std::string> when_dropped)
    : done_(std::move(done)), when_dropped_(std::move(when_dropped)) {}

void PendingReply::settle(util::Result<std::string> answer) {
    ReplyDone take;
    {
        const std::lock_guard lock(mutex_);
        if (settled_) return;
        settled_ = true;
        take = std::move(done_);
    }
    // Called outside the lock, so the callback may use this object again without deadlocking.
    take(std::move(answer));
}

void PendingReply::reply_dropped() {
    {
        const std::lock_guard lock(mutex_);
        if (sending_) {
            dropped_while_sending_ = true;
            return;
        }
    }
    // The lock is released by now, because `settle` takes the same mutex.
    settle(when_dropped_);
}

bool PendingReply::sent() {
    const std::lock_guard lock(mutex_);
    sending_ = false;
    return !dropped_while_sending_;
}

void PendingReply::settle_after(const asio::any_io_executor& timers, std::chrono::milliseconds timeout,
                                util::Result<std::string> answer) {
    auto timer = std::make_shared<asio::steady_timer>(timers, timeout);
    // The handler owns the timer and this object, keeping both alive until it runs. An earlier
    // answer does not cancel it; its `settle` then does nothing.
    timer->async_wait([timer, self = shared_from_this(), answer = std::move(answer)](const asio::error_code&) { self->settle(answer); });
}

}  // namespace stream
