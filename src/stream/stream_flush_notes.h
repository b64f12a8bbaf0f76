#pragma once

#include <cstddef>

namespace stream {

enum class FlushStage : char { flushed = 'f', delivered_to_main = 'd' };

// Test builds, for the market commit benchmark: when KELVARIN_STREAM_FLUSHES names a file, each
// stream batch is noted there as it leaves the buffer ("f") and as the UI thread hands it to the
// main window ("d"): one line of the stage, the monotonic and the wall clock in microseconds and
// the batch's size in bytes. Production builds note nothing.
void note_stream_flush(FlushStage stage, std::size_t bytes);

}  // namespace stream
