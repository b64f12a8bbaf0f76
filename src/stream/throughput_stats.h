#pragma once

#include "stream/mono_clock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace stream {

// The five process-wide stream counters at one moment.
struct StreamCounters {
    std::uint64_t msgs = 0;
    std::uint64_t bytes = 0;
    std::uint64_t proc_nanos = 0;
    std::uint64_t proc_samples = 0;
    std::uint64_t dispatch_nanos = 0;

    static StreamCounters current();
};

// Per-tick rates and the connection log's throughput summary: one summary per connected
// stretch of at most 30 minutes, at most one every 15 minutes of uptime.
class ThroughputStats {
public:
    ThroughputStats(MonoInstant now, const StreamCounters& counters, std::uint64_t socket_epoch);

    // The summary detail to log, when one is due at this tick.
    std::optional<std::string> on_tick(MonoInstant now, const StreamCounters& counters, std::uint64_t socket_epoch,
                                       bool connected, std::uint64_t uptime_ms);

private:
    void raise_peaks(MonoInstant now, const StreamCounters& counters);
    void restart_window(MonoInstant now, const StreamCounters& counters, std::uint64_t socket_epoch);
    std::string summary(std::uint64_t window_ms, const StreamCounters& counters) const;

    MonoInstant previous_at_;
    StreamCounters previous_;
    MonoInstant window_start_;
    StreamCounters window_counters_;
    std::uint64_t window_epoch_ = 0;
    std::uint64_t peak_msgs_per_s_ = 0;
    std::uint64_t peak_kib_per_s_ = 0;
    std::uint64_t peak_dispatch_tenths_ = 0;
    std::uint64_t suppressed_ = 0;
    std::optional<std::uint64_t> last_summary_uptime_ms_;
    bool previously_connected_ = false;
};

}  // namespace stream
