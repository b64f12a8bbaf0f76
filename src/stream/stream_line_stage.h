#pragma once

#include "stream/connection_supervisor.h"
#include "stream/mono_clock.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace stream {

// Gathers the lines one read of the socket passes on and hands them to the stream event buffer
// together. Taking the buffer's lock once a line made every line wait there for its bytes to
// reach the other core's cache; one bulk copy a read costs a fraction of that.
class StreamLineStage {
public:
    // Larger than a socket read, small enough to stay in the first-level cache.
    static constexpr std::size_t kStageBytes = 32'768;

    explicit StreamLineStage(StreamLineSink next);

    // An urgent line goes on at once, after what is gathered; a line too long to gather goes on
    // by itself, after what is gathered. A line that fits is copied here, inline: every line
    // passed on comes this way.
    void add(std::string_view line, bool urgent, MonoInstant arrived_at) {
        if (urgent || line.size() > kStageBytes - staged_bytes_) {
            add_after_hand_over(line, urgent, arrived_at);
            return;
        }
        std::memcpy(staged_.get() + staged_bytes_, line.data(), line.size());
        staged_bytes_ += line.size();
        staged_at_ = arrived_at;
    }
    // The read is done: whatever is gathered goes on, timed by its latest line.
    void hand_over();

private:
    void add_after_hand_over(std::string_view line, bool urgent, MonoInstant arrived_at);

    StreamLineSink next_;
    std::unique_ptr<char[]> staged_;
    std::size_t staged_bytes_ = 0;
    MonoInstant staged_at_;
};

}  // namespace stream
