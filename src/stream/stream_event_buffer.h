#pragma once

#include <string_view>

namespace stream {

// Adds one stream line, line end included, to the batch bound for the windows; an urgent line
// sends the batch at once.
void append_stream_line(std::string_view line, bool urgent);

}  // namespace stream
