#pragma once

#include <string>
#include <string_view>

#include "fake_exchange/http_message.h"

namespace fake_exchange {

// Incremental HTTP/1.1 request parser for one connection: request line, headers, and a body
// framed by Content-Length or chunked transfer coding. Bytes after a complete request stay
// buffered for the next one (keep-alive, pipelining).
class HttpRequestParser {
public:
    enum class State { need_more, complete, failed };

    static constexpr size_t max_header_bytes = 64 * 1024;
    static constexpr size_t max_body_bytes = 16 * 1024 * 1024;

    State feed(std::string_view bytes);
    // The complete request; parsing then moves on to the buffered bytes.
    HttpRequest take();
    const std::string& error() const { return error_; }
    bool has_buffered() const { return !buffer_.empty(); }

private:
    State parse();
    State fail(std::string text);
    State parse_chunked(size_t body_start);

    std::string buffer_;
    HttpRequest request_;
    size_t consumed_ = 0;
    State state_ = State::need_more;
    std::string error_;
};

}  // namespace fake_exchange
