/*
 * Reads lines from and writes lines to one TLS connection that both halves share by pointer. The
 * reader serves lines already buffered before it touches the socket; the writer and the close each
 * race their operation against a sleep, and whichever finishes first cancels the other. I/O errors
 * are taken as values rather than exceptions, so they can be turned into results or ignored.
 */
#include "stream/stream_connection.h"

#include <asio/experimental/as_tuple.hpp>
#include <asio/experimental/awaitable_operators.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

namespace stream {

using namespace asio::experimental::awaitable_operators;

asio::awaitable<void> sleep_for(std::chrono::milliseconds duration) {
    asio::steady_timer timer(co_await asio::this_coro::executor, duration);
    co_await timer.async_wait(asio::experimental::as_tuple(asio::use_awaitable));
}

// The stream is built on the tls member, not the parameter, so tls must stay declared before
// stream.
TlsConnection::TlsConnection(const asio::any_io_executor& executor, asio::ssl::context tls_context)
    : tls(std::move(tls_context)), stream(executor, tls) {}

StreamReader::StreamReader(std::shared_ptr<TlsConnection> connection)
    : connection_(std::move(connection)), lines_(std::make_unique<LineSplitter>()) {}

asio::awaitable<util::Result<simdjson::padded_string_view>> StreamReader::read_line(const std::function<void()>& drained) {
    while (true) {
        // One read may bring several lines; they are handed out over successive calls without
        // another read.
        if (const auto line = lines_->next_line()) co_return *line;
        if (lines_->line_too_long()) {
            dropped_tail_bytes_ = lines_->partial_bytes();
            co_return util::err("stream line longer than " + std::to_string(lines_->max_line_bytes()) +
                                " bytes without a line feed");
        }
        // Runs before the buffer is filled again, as earlier lines are views into it and may be
        // overwritten.
        if (drained) drained();
        const std::span<char> room = lines_->read_room();
        auto [error, read] = co_await connection_->stream.async_read_some(asio::buffer(room.data(), room.size()),
                                                                         asio::experimental::as_tuple(asio::use_awaitable));
        lines_->received(read);
        ++reads_;
        // Bytes that arrive are split first even if an error came with them; only a read of
        // nothing ends the loop.
        if (read > 0) continue;
        dropped_tail_bytes_ = lines_->partial_bytes();
        // A peer that closes without a TLS close notification ends the stream all the same.
        if (!error || error == asio::error::eof || error == asio::ssl::error::stream_truncated) {
            co_return simdjson::padded_string_view();
        }
        co_return util::err(error.message());
    }
}

asio::awaitable<util::Result<util::Unit>> write_line(StreamWriter& writer, std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + 2);
    bytes.append(text).append("\r\n");
    auto connection = writer.connection;
    // The parameters live in the coroutine's own frame, which keeps the connection and the bytes
    // alive for the whole write.
    auto write = [](std::shared_ptr<TlsConnection> target, std::string data) -> asio::awaitable<asio::error_code> {
        auto [error, written] =
            co_await asio::async_write(target->stream, asio::buffer(data), asio::experimental::as_tuple(asio::use_awaitable));
        co_return error;
    };
    auto outcome = co_await (write(connection, std::move(bytes)) || writer.sleep(kWriteTimeout));
    // Index 1 means the sleep finished first. The cancelled write may have sent part of the line,
    // which is why the connection cannot carry another.
    if (outcome.index() == 1) co_return util::err("stream write timed out");
    if (const asio::error_code error = std::get<0>(outcome)) co_return util::err(error.message());
    co_return util::Unit{};
}

asio::awaitable<void> graceful_close(std::optional<StreamWriter>& slot) {
    if (!slot) co_return;
    StreamWriter writer = std::move(*slot);
    // Emptied before the first wait, so a writer or second close that looks at the slot meanwhile
    // finds no connection.
    slot.reset();
    auto shutdown = [](std::shared_ptr<TlsConnection> target) -> asio::awaitable<void> {
        co_await target->stream.async_shutdown(asio::experimental::as_tuple(asio::use_awaitable));
    };
    co_await (shutdown(writer.connection) || writer.sleep(kCloseTimeout));
    asio::error_code ignored;
    // Done whether the TLS shutdown succeeded, failed or timed out; only the sending side is
    // closed here.
    writer.connection->stream.lowest_layer().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

}  // namespace stream
