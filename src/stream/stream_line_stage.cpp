#include "stream/stream_line_stage.h"

#include <utility>

namespace stream {

StreamLineStage::StreamLineStage(StreamLineSink next) : next_(std::move(next)) { staged_.reserve(kStageBytes); }

void StreamLineStage::add(std::string_view line, bool urgent, MonoInstant arrived_at) {
    if (!urgent && staged_.size() + line.size() <= kStageBytes) {
        staged_.append(line);
        staged_at_ = arrived_at;
        return;
    }
    hand_over();
    if (urgent || line.size() > kStageBytes) {
        next_(line, urgent, arrived_at);
        return;
    }
    staged_.append(line);
    staged_at_ = arrived_at;
}

void StreamLineStage::hand_over() {
    if (staged_.empty()) return;
    next_(staged_, false, staged_at_);
    staged_.clear();
}

}  // namespace stream
