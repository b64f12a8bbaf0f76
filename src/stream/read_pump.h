#pragma once

#include "stream/stop_signal.h"
#include "stream/stream_connection.h"
#include "util/result.h"

#include <functional>
#include <memory>
#include <optional>

namespace stream {

// Reads the connection's lines one at a time on a task of its own, so a read is never cut
// short by another source winning the supervisor's wait: a line arriving in pieces is kept
// whole. A line is a view into the reader's buffer: the next is read only once the taker is
// done with it.
class ReadPump {
public:
    // Starts reading on the calling task's executor; `wake` is notified whenever a line (or
    // the end of the stream) is ready. `drained` runs before every read of the socket and when
    // reading stops: every line taken so far is done with.
    static asio::awaitable<std::shared_ptr<ReadPump>> start(StreamReader reader,
                                                             std::shared_ptr<TlsConnection> connection,
                                                             Notification& wake, std::function<void()> drained);

    bool has_line() const { return ready_.has_value(); }
    // The waiting line, or the read's end (an empty text) or failure. The line stays valid
    // until `read_next`.
    util::Result<simdjson::padded_string_view> take();
    // Done with the line taken: reading goes on.
    void read_next() { resume_.notify_one(); }
    // After the read's end or failure: the bytes of the unfinished line it dropped.
    std::size_t dropped_tail_bytes() const { return reader_.dropped_tail_bytes(); }
    // The reads of the socket so far; the waiting line came from the latest.
    std::uint64_t reads() const { return reader_.reads(); }
    // Ends the reading task; any line not yet taken is dropped.
    asio::awaitable<void> stop();

    ReadPump(StreamReader reader, std::shared_ptr<TlsConnection> connection, Notification& wake,
             std::function<void()> drained, const asio::any_io_executor& executor);

private:
    static asio::awaitable<void> run(std::shared_ptr<ReadPump> pump);

    StreamReader reader_;
    std::shared_ptr<TlsConnection> connection_;
    Notification& wake_;
    std::function<void()> drained_;
    Notification resume_;
    Notification finished_;
    std::optional<util::Result<simdjson::padded_string_view>> ready_;
    bool cancelled_ = false;
};

}  // namespace stream
