#pragma once

#include <simdjson.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace stream {

// Cuts the bytes read from the stream into lines, each up to and including its line feed,
// handed out as views with the parser's padding readable after them. A line that lies whole
// in the read buffer is handed out where it is; one split across reads is gathered in a buffer
// kept from line to line. Nothing is allocated per line.
class LineSplitter {
public:
    static constexpr std::size_t kReadBytes = 8192;

    LineSplitter();

    // The next whole line, or nothing once the bytes read so far end inside a line (they are
    // kept for the next read). A line stays valid until the next call.
    std::optional<simdjson::padded_string_view> next_line();
    // Where the next read puts its bytes; only once `next_line` has answered nothing.
    std::span<char> read_room() { return {buffer_->data(), kReadBytes}; }
    // The read put `bytes` bytes into the read room.
    void received(std::size_t bytes);
    // The bytes of the unfinished line, once `next_line` has answered nothing.
    std::size_t partial_bytes() const { return gathered_.size(); }

private:
    std::unique_ptr<std::array<char, kReadBytes + simdjson::SIMDJSON_PADDING>> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    // The start of a line that began in an earlier read; emptied once the line is handed out.
    std::string gathered_;
    bool gathered_handed_out_ = false;
};

}  // namespace stream
