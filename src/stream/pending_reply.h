#pragma once

#include "util/result.h"

#include <asio/any_io_executor.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace stream {

using ReplyDone = std::function<void(util::Result<std::string>)>;

// A request to the supervisor waiting for its answer: the first of the answer, the time-out
// and the channel's refusal settles it, exactly once. Held by a shared pointer.
class PendingReply : public std::enable_shared_from_this<PendingReply> {
public:
    PendingReply(ReplyDone done, util::Result<std::string> when_dropped);

    void settle(util::Result<std::string> answer);
    // The reply was dropped unanswered. Inside the send that is the channel refusing, which
    // the sender settles itself.
    void reply_dropped();
    // Marks the send finished; false when the reply was dropped inside it.
    bool sent();
    // Settles with `answer` once `timeout` has passed.
    void settle_after(const asio::any_io_executor& timers, std::chrono::milliseconds timeout,
                      util::Result<std::string> answer);

private:
    std::mutex mutex_;
    bool settled_ = false;
    bool sending_ = true;
    bool dropped_while_sending_ = false;
    ReplyDone done_;
    util::Result<std::string> when_dropped_;
};

}  // namespace stream
