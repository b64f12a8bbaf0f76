/*
 * Runs one read at a time on a separate task: a line is parked in ready_, wake_ is notified, and
 * the task waits on resume_ until the taker calls read_next, so the next read cannot overwrite a
 * view in use. The task holds the pump's shared pointer, which keeps the object alive until run
 * ends.
 */
#include "stream/read_pump.h"

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>

namespace stream {

ReadPump::ReadPump(StreamReader reader, std::shared_ptr<TlsConnection> connection, Notification& wake,
                   std::function<void()> drained, const asio::any_io_executor& executor)
    : reader_(std::move(reader)), connection_(std::move(connection)), wake_(wake), drained_(std::move(drained)),
      resume_(executor), finished_(executor) {}

asio::awaitable<std::shared_ptr<ReadPump>> ReadPump::start(StreamReader reader,
                                                            std::shared_ptr<TlsConnection> connection,
                                                            Notification& wake, std::function<void()> drained) {
    const auto executor = co_await asio::this_coro::executor;
    auto pump = std::make_shared<ReadPump>(std::move(reader), std::move(connection), wake, std::move(drained), executor);
    asio::co_spawn(executor, run(pump), asio::detached);
    co_return pump;
}

asio::awaitable<void> ReadPump::run(std::shared_ptr<ReadPump> pump) {
    while (!pump->cancelled_) {
        auto line = co_await pump->reader_.read_line(pump->drained_);
        if (pump->cancelled_) break;
        const bool last = !line.ok() || line->empty();
        pump->ready_ = std::move(line);
        pump->wake_.notify_one();
        if (last) break;
        co_await pump->resume_.notified();
    }
    pump->finished_.notify_one();
}

// Call only while has_line is true; the reset makes it false until the next line is parked.
util::Result<simdjson::padded_string_view> ReadPump::take() {
    auto line = std::move(*ready_);
    ready_.reset();
    return line;
}

asio::awaitable<void> ReadPump::stop() {
    // Set first, so that run ends whichever wait it is in: the cancelled socket read or resume_.
    // Call stop once, since finished_ is notified a single time.
    cancelled_ = true;
    ready_.reset();
    if (drained_) drained_();
    asio::error_code ignored;
    connection_->stream.next_layer().cancel(ignored);
    resume_.notify_one();
    co_await finished_.notified();
}

}  // namespace stream
