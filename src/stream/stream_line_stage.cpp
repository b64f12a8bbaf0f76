/*
 * Empties the gathered bytes into the sink ahead of a line that is urgent or did not fit, which
 * keeps lines in order.
 */
#include "stream/stream_line_stage.h"

#include <utility>

namespace stream {

StreamLineStage::StreamLineStage(StreamLineSink next)
    : next_(std::move(next)), staged_(std::make_unique_for_overwrite<char[]>(kStageBytes)) {}

void StreamLineStage::add_after_hand_over(std::string_view line, bool urgent, MonoInstant arrived_at) {
    hand_over();
    if (urgent || line.size() > kStageBytes) {
        next_(line, urgent, arrived_at);
        return;
    }
    // The stage is empty now and the line fits, so add copies it.
    add(line, false, arrived_at);
}

void StreamLineStage::hand_over() {
    if (staged_bytes_ == 0) return;
    next_(std::string_view(staged_.get(), staged_bytes_), false, staged_at_);
    staged_bytes_ = 0;
}

}  // namespace stream
