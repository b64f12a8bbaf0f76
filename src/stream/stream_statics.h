#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

namespace stream {

// A signed time that has not been measured.
inline constexpr std::int64_t kUnknownMs = std::numeric_limits<std::int64_t>::min();

// Successful dials over the process's life; tells connections apart in the statistics.
extern std::atomic<std::uint64_t> SOCKET_EPOCH;

// Per connection, reset by every dial:
// mono_ms of the last heartbeat write; 0 while none is outstanding.
extern std::atomic<std::uint64_t> HEARTBEAT_SENT_AT_MONO_MS;
// Whether this connection's first heartbeat acknowledgement was logged.
extern std::atomic<bool> HEARTBEAT_ACK_SEEN;
extern std::atomic<std::int64_t> LAST_HEARTBEAT_RTT_MS;
// "heartbeatMs" the exchange announced on its market and order streams; 0 = none.
extern std::atomic<std::uint64_t> SERVER_HEARTBEAT_MCM_MS;
extern std::atomic<std::uint64_t> SERVER_HEARTBEAT_OCM_MS;
// The last "status" of market and order change messages.
extern std::atomic<std::int64_t> LAST_API_STATUS_MCM;
extern std::atomic<std::int64_t> LAST_API_STATUS_OCM;

// Uptime in ms when the last "stream-api-status" line of each kind was written.
extern std::atomic<std::uint64_t> LAST_API_STATUS_LOG_AT_MCM;
extern std::atomic<std::uint64_t> LAST_API_STATUS_LOG_AT_OCM;

// Throughput over the process's life.
extern std::atomic<std::uint64_t> STREAM_MSGS;
extern std::atomic<std::uint64_t> STREAM_BYTES;
// Processing time of the sampled lines (one in 64) and their number.
extern std::atomic<std::uint64_t> STREAM_PROC_NANOS;
extern std::atomic<std::uint64_t> STREAM_PROC_SAMPLES;
// Time spent delivering batches to windows.
extern std::atomic<std::uint64_t> STREAM_DISPATCH_NANOS;

void reset_connection_statics();

}  // namespace stream
