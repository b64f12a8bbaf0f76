#include "stream/line_splitter.h"

#include <cstring>

namespace stream {

LineSplitter::LineSplitter() : buffer_(std::make_unique<std::array<char, kReadBytes + simdjson::SIMDJSON_PADDING>>()) {}

std::optional<simdjson::padded_string_view> LineSplitter::next_line() {
    if (gathered_handed_out_) {
        gathered_.clear();
        gathered_handed_out_ = false;
    }
    char* begin = buffer_->data() + start_;
    const std::size_t available = end_ - start_;
    const auto* feed = static_cast<const char*>(std::memchr(begin, '\n', available));
    if (!feed) {
        gathered_.append(begin, available);
        start_ = end_ = 0;
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(feed + 1 - begin);
    start_ += length;
    if (gathered_.empty()) return simdjson::padded_string_view(begin, length, buffer_->size() - (start_ - length));
    gathered_.reserve(gathered_.size() + length + simdjson::SIMDJSON_PADDING);
    gathered_.append(begin, length);
    gathered_handed_out_ = true;
    return simdjson::padded_string_view(gathered_.data(), gathered_.size(), gathered_.capacity());
}

void LineSplitter::received(std::size_t bytes) {
    start_ = 0;
    end_ = bytes;
}

}  // namespace stream
