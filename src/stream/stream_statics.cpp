/*
 * Defines the stream's process-wide counters and connection values as separate atomics, with one
 * function that puts the connection values back to their starting state.
 */
#include "stream/stream_statics.h"

namespace stream {

std::atomic<std::uint64_t> SOCKET_EPOCH{0};
std::atomic<std::uint64_t> HEARTBEAT_SENT_AT_MONO_MS{0};
std::atomic<bool> HEARTBEAT_ACK_SEEN{false};
std::atomic<std::int64_t> LAST_HEARTBEAT_RTT_MS{kUnknownMs};
std::atomic<std::uint64_t> SERVER_HEARTBEAT_MCM_MS{0};
std::atomic<std::uint64_t> SERVER_HEARTBEAT_OCM_MS{0};
std::atomic<std::int64_t> LAST_API_STATUS_MCM{0};
std::atomic<std::int64_t> LAST_API_STATUS_OCM{0};
std::atomic<std::uint64_t> LAST_API_STATUS_LOG_AT_MCM{0};
std::atomic<std::uint64_t> LAST_API_STATUS_LOG_AT_OCM{0};
std::atomic<std::uint64_t> STREAM_MSGS{0};
std::atomic<std::uint64_t> STREAM_BYTES{0};
std::atomic<std::uint64_t> STREAM_PROC_NANOS{0};
std::atomic<std::uint64_t> STREAM_PROC_SAMPLES{0};
std::atomic<std::uint64_t> STREAM_DISPATCH_NANOS{0};

// Each store stands alone, so a concurrent reader can see old and new values mixed. The epoch, log
// times and throughput totals are left as they are.
void reset_connection_statics() {
    HEARTBEAT_ACK_SEEN.store(false);
    // Zero would read as a measured round trip of 0 ms.
    LAST_HEARTBEAT_RTT_MS.store(kUnknownMs);
    HEARTBEAT_SENT_AT_MONO_MS.store(0);
    SERVER_HEARTBEAT_MCM_MS.store(0);
    SERVER_HEARTBEAT_OCM_MS.store(0);
    LAST_API_STATUS_MCM.store(0);
    LAST_API_STATUS_OCM.store(0);
}

}  // namespace stream
