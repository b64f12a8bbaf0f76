#pragma once

#include "stream/line_splitter.h"
#include "util/result.h"

#include <asio/awaitable.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ssl/context.hpp>
#include <asio/ssl/stream.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace stream {

// Waits the given time; completes early, without an error, when cancelled. Tests pass a
// shorter wait so that time-outs of seconds pass in milliseconds.
using Sleep = std::function<asio::awaitable<void>(std::chrono::milliseconds)>;

// A steady-timer wait of exactly the given time.
asio::awaitable<void> sleep_for(std::chrono::milliseconds duration);

inline constexpr std::chrono::milliseconds kWriteTimeout{4000};
inline constexpr std::chrono::milliseconds kCloseTimeout{400};

// One TLS connection over TCP; the context is kept as long as the stream.
struct TlsConnection {
    TlsConnection(const asio::any_io_executor& executor, asio::ssl::context tls_context);

    asio::ssl::context tls;
    asio::ssl::stream<asio::ip::tcp::socket> stream;
};

// The read half: lines up to and including their line feed, through an 8 KiB buffer.
class StreamReader {
public:
    explicit StreamReader(std::shared_ptr<TlsConnection> connection);

    // The next line as raw bytes, valid until the next read; an empty text at the end of the
    // stream. Bytes after the last line feed when the stream ends or fails are no line: they
    // are dropped, never returned. A line that grows past the splitter's limit without its line
    // feed is a read failure: the connection cannot be trusted to frame its lines.
    // `drained`, when set, runs before every read of the socket: the lines of the last are done.
    asio::awaitable<util::Result<simdjson::padded_string_view>> read_line(const std::function<void()>& drained = {});

    // How many bytes the end of the stream (or a read failure, or a refused line) cut off, 0 if
    // it came at a line end.
    std::size_t dropped_tail_bytes() const { return dropped_tail_bytes_; }
    // How many reads of the socket have completed: lines cut from the bytes of one read
    // arrived together.
    std::uint64_t reads() const { return reads_; }

private:
    std::shared_ptr<TlsConnection> connection_;
    std::unique_ptr<LineSplitter> lines_;
    std::size_t dropped_tail_bytes_ = 0;
    std::uint64_t reads_ = 0;
};

// The write half, shared by every writer of request lines.
struct StreamWriter {
    std::shared_ptr<TlsConnection> connection;
    Sleep sleep;
};

// The supervisor's two slots; both empty while there is no connection.
struct ConnectionSlots {
    std::optional<StreamReader> reader;
    std::optional<StreamWriter> writer;
};

// Writes the text and CRLF, all of it, within 4 s: "stream write timed out" after that,
// otherwise the I/O error's text. A connection whose write failed is not used again.
asio::awaitable<util::Result<util::Unit>> write_line(StreamWriter& writer, std::string_view text);

// Takes the write half out of its slot and shuts it down (TLS close notification, then the
// socket's sending side) within 400 ms; never fails.
asio::awaitable<void> graceful_close(std::optional<StreamWriter>& slot);

}  // namespace stream
