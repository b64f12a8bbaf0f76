#include "stream/stream_connection.h"

#include <asio/experimental/as_tuple.hpp>
#include <asio/experimental/awaitable_operators.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>
#include <simdjson.h>

#include <algorithm>

namespace stream {

using namespace asio::experimental::awaitable_operators;

asio::awaitable<void> sleep_for(std::chrono::milliseconds duration) {
    asio::steady_timer timer(co_await asio::this_coro::executor, duration);
    co_await timer.async_wait(asio::experimental::as_tuple(asio::use_awaitable));
}

TlsConnection::TlsConnection(const asio::any_io_executor& executor, asio::ssl::context tls_context)
    : tls(std::move(tls_context)), stream(executor, tls) {}

StreamReader::StreamReader(std::shared_ptr<TlsConnection> connection)
    : connection_(std::move(connection)), buffer_(std::make_unique<std::array<char, 8192>>()) {}

asio::awaitable<util::Result<std::string>> StreamReader::read_line() {
    std::string line;
    while (true) {
        const char* begin = buffer_->data() + start_;
        const char* end = buffer_->data() + end_;
        const char* feed = std::find(begin, end, '\n');
        if (feed != end) {
            // Room for the parser's padding, so the line handler parses the line where it is.
            line.reserve(line.size() + static_cast<std::size_t>(feed + 1 - begin) + simdjson::SIMDJSON_PADDING);
            line.append(begin, feed + 1);
            start_ += static_cast<std::size_t>(feed + 1 - begin);
            co_return line;
        }
        line.append(begin, end);
        start_ = end_ = 0;
        auto [error, read] = co_await connection_->stream.async_read_some(asio::buffer(*buffer_),
                                                                         asio::experimental::as_tuple(asio::use_awaitable));
        end_ = read;
        if (read > 0) continue;
        dropped_tail_bytes_ = line.size();
        // A peer that closes without a TLS close notification ends the stream all the same.
        if (!error || error == asio::error::eof || error == asio::ssl::error::stream_truncated) co_return std::string();
        co_return util::err(error.message());
    }
}

asio::awaitable<util::Result<util::Unit>> write_line(StreamWriter& writer, std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + 2);
    bytes.append(text).append("\r\n");
    auto connection = writer.connection;
    auto write = [](std::shared_ptr<TlsConnection> target, std::string data) -> asio::awaitable<asio::error_code> {
        auto [error, written] =
            co_await asio::async_write(target->stream, asio::buffer(data), asio::experimental::as_tuple(asio::use_awaitable));
        co_return error;
    };
    auto outcome = co_await (write(connection, std::move(bytes)) || writer.sleep(kWriteTimeout));
    if (outcome.index() == 1) co_return util::err("stream write timed out");
    if (const asio::error_code error = std::get<0>(outcome)) co_return util::err(error.message());
    co_return util::Unit{};
}

asio::awaitable<void> graceful_close(std::optional<StreamWriter>& slot) {
    if (!slot) co_return;
    StreamWriter writer = std::move(*slot);
    slot.reset();
    auto shutdown = [](std::shared_ptr<TlsConnection> target) -> asio::awaitable<void> {
        co_await target->stream.async_shutdown(asio::experimental::as_tuple(asio::use_awaitable));
    };
    co_await (shutdown(writer.connection) || writer.sleep(kCloseTimeout));
    asio::error_code ignored;
    writer.connection->stream.lowest_layer().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

}  // namespace stream
