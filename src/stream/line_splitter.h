#pragma once

#include <simdjson.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace stream {

// Cuts the bytes read from the stream into lines, each up to and including its line feed,
// handed out as views with the parser's padding readable after them. A line that lies whole
// in the read buffer is handed out where it is; one split across reads is gathered in a buffer
// kept from line to line. Nothing is allocated per line. The bytes come from the network, so a
// line is bounded: one that grows past the limit without its line feed is refused whole.
class LineSplitter {
public:
    static constexpr std::size_t kReadBytes = 8192;
    // Far above any real line (the longest recorded is about 8 KiB), line feed included.
    static constexpr std::size_t kMaxLineBytes = 16 * 1024 * 1024;

    explicit LineSplitter(std::size_t max_line_bytes = kMaxLineBytes);

    // The next whole line, or nothing once the bytes read so far end inside a line (they are
    // kept for the next read) or the line passed the limit. A line stays valid until the next call.
    // A line that lies whole in the read buffer is cut here, inline: out of line, the call and
    // its answer passed back through memory cost each line about a third of the search itself.
    std::optional<simdjson::padded_string_view> next_line() {
        if (!too_long_ && gathered_.empty()) {
            char* begin = buffer_->data() + start_;
            const auto* feed = static_cast<const char*>(std::memchr(begin, '\n', end_ - start_));
            if (feed) {
                const auto length = static_cast<std::size_t>(feed + 1 - begin);
                if (length <= max_line_bytes_) {
                    start_ += length;
                    return simdjson::padded_string_view(begin, length, buffer_->size() - (start_ - length));
                }
            }
        }
        return next_line_gathered();
    }
    // Where the next read puts its bytes; only once `next_line` has answered nothing.
    std::span<char> read_room() { return {buffer_->data(), kReadBytes}; }
    // The read put `bytes` bytes into the read room.
    void received(std::size_t bytes);
    // The bytes of the unfinished (or refused) line, once `next_line` has answered nothing.
    std::size_t partial_bytes() const { return too_long_ ? refused_bytes_ : gathered_.size(); }
    // A line passed the limit: no more lines come from this stream.
    bool line_too_long() const { return too_long_; }
    std::size_t max_line_bytes() const { return max_line_bytes_; }

private:
    // Every other case: a line begun in an earlier read, the end of the read, a line too long.
    std::optional<simdjson::padded_string_view> next_line_gathered();
    // Lets the gathered bytes go and remembers how many there were.
    void refuse_line(std::size_t bytes);

    std::size_t max_line_bytes_;
    std::unique_ptr<std::array<char, kReadBytes + simdjson::SIMDJSON_PADDING>> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    // The start of a line that began in an earlier read; emptied once the line is handed out.
    std::string gathered_;
    bool gathered_handed_out_ = false;
    bool too_long_ = false;
    std::size_t refused_bytes_ = 0;
};

}  // namespace stream
