#include "stream/stream_flush_task.h"

#include "core/async_runtime.h"
#include "core/shutdown_flags.h"
#include "stream/stream_event_buffer.h"

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/steady_timer.hpp>
#include <asio/this_coro.hpp>
#include <asio/use_awaitable.hpp>

namespace stream {
namespace {

// The task is ending at shutdown. A registration may reopen the stream meanwhile, and its
// appends may have seen the flag still set; then this task carries on instead of leaving the
// reopened stream without one.
bool keep_running_after_shutdown() {
    FLUSH_TASK_STARTED.store(false);
    if (core::APP_IS_SHUTTING_DOWN.load()) return false;
    bool expected = false;
    return FLUSH_TASK_STARTED.compare_exchange_strong(expected, true);
}

}  // namespace

std::atomic<bool> FLUSH_TASK_STARTED{false};

void ensure_flush_task_started() {
    // Called for every appended line: a plain read answers all but the first.
    if (FLUSH_TASK_STARTED.load()) return;
    bool expected = false;
    if (!FLUSH_TASK_STARTED.compare_exchange_strong(expected, true)) return;
    asio::co_spawn(core::async_runtime().context(), stream_flush_task(), asio::detached);
}

asio::awaitable<void> stream_flush_task() {
    asio::steady_timer timer(co_await asio::this_coro::executor);
    MonoInstant tick = MonoClock::now();
    for (;;) {
        timer.expires_at(tick);
        co_await timer.async_wait(asio::use_awaitable);
        if (!flush_stream_event_buffer() && !keep_running_after_shutdown()) co_return;
        tick = next_flush_tick(tick, MonoClock::now(), kStreamFlushPeriod);
    }
}

MonoInstant next_flush_tick(MonoInstant previous, MonoInstant now, std::chrono::nanoseconds period) {
    const MonoInstant next = previous + period;
    if (next >= now) return next;
    const auto missed = (now - next + period - std::chrono::nanoseconds(1)) / period;
    return next + missed * period;
}

}  // namespace stream
