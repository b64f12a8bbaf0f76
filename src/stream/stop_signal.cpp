/*
 * Implements a one-permit wake-up on a channel with room for one message, and a stop wait that
 * pairs it with an atomic flag. The flag is the truth; a permit only prompts another look at it.
 */
#include "stream/stop_signal.h"

#include "core/async_runtime.h"
#include "stream/stream_flags.h"

#include <asio/experimental/as_tuple.hpp>
#include <asio/use_awaitable.hpp>

namespace stream {

// One buffered message is the one permit; sends beyond it are dropped.
Notification::Notification(const asio::any_io_executor& executor) : channel_(executor, 1) {}

void Notification::notify_one() { channel_.try_send(asio::error_code{}, true); }

asio::awaitable<void> Notification::notified() {
    co_await channel_.async_receive(asio::experimental::as_tuple(asio::use_awaitable));
}

Notification& STOP_NOTIFY() {
    static Notification notification(core::async_runtime().context().get_executor());
    return notification;
}

StopSignal process_stop_signal() { return {&STOP_REQUESTED, &STOP_NOTIFY()}; }

asio::awaitable<void> wait_for_stop(StopSignal stop) {
    while (!stop.requested->load()) {
        auto cancelled = co_await asio::this_coro::cancellation_state;
        // notified() swallows the cancellation error, so it is checked here; otherwise a cancelled
        // wait would go round again.
        if (cancelled.cancelled() != asio::cancellation_type::none) co_return;
        co_await stop.notify->notified();
    }
}

}  // namespace stream
