/*
 * Defines two process-wide flags that threads share without a lock.
 */
#include "stream/stream_flags.h"

namespace stream {

std::atomic<bool> STOP_REQUESTED{false};
std::atomic<bool> MAIN_STREAM_WANTED{true};

}  // namespace stream
