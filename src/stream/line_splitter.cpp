/*
 * Serves the cases the header's inline search leaves over. A line split across reads is joined in
 * `gathered_`, and a line over the limit stops the splitter for good. The caller takes lines until
 * none is answered, then fills `read_room` and reports the count to `received`, which starts over
 * at the buffer's front.
 */
#include "stream/line_splitter.h"

#include <cstring>

namespace stream {

LineSplitter::LineSplitter(std::size_t max_line_bytes)
    : max_line_bytes_(max_line_bytes),
      buffer_(std::make_unique<std::array<char, kReadBytes + simdjson::SIMDJSON_PADDING>>()) {}

std::optional<simdjson::padded_string_view> LineSplitter::next_line_gathered() {
    if (too_long_) return std::nullopt;
    // The last answer pointed into `gathered_`, so it could not be emptied before this call.
    if (gathered_handed_out_) {
        gathered_.clear();
        gathered_handed_out_ = false;
    }
    char* begin = buffer_->data() + start_;
    const std::size_t available = end_ - start_;
    const auto* feed = static_cast<const char*>(std::memchr(begin, '\n', available));
    if (!feed) {
        // Marks the tail consumed, so a repeated call before the next read does not append it
        // twice.
        start_ = end_ = 0;
        if (gathered_.size() + available > max_line_bytes_) refuse_line(gathered_.size() + available);
        else gathered_.append(begin, available);
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(feed + 1 - begin);
    if (gathered_.size() + length > max_line_bytes_) {
        start_ = end_ = 0;
        refuse_line(gathered_.size() + length);
        return std::nullopt;
    }
    start_ += length;
    if (gathered_.empty()) return simdjson::padded_string_view(begin, length, buffer_->size() - (start_ - length));
    // Room for the padding is reserved first, since the view reports the string's capacity as
    // readable.
    gathered_.reserve(gathered_.size() + length + simdjson::SIMDJSON_PADDING);
    gathered_.append(begin, length);
    gathered_handed_out_ = true;
    return simdjson::padded_string_view(gathered_.data(), gathered_.size(), gathered_.capacity());
}

void LineSplitter::refuse_line(std::size_t bytes) {
    too_long_ = true;
    refused_bytes_ = bytes;
    std::string().swap(gathered_);
}

void LineSplitter::received(std::size_t bytes) {
    start_ = 0;
    end_ = bytes;
}

}  // namespace stream
