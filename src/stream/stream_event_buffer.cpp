#include "stream/stream_event_buffer.h"

namespace stream {

// Stand-in until the windows' stream batches exist: lines are dropped.
void append_stream_line(std::string_view, bool) {}

}  // namespace stream
