/*
 * Turns the running stream counters into rates, peaks and an occasional one-line summary. Each
 * tick first raises the peaks from the difference to the previous tick, then decides whether the
 * window ends: when it is full, when the socket epoch changes or when the connected state flips.
 * Window totals are differences against the snapshot taken at its start, so the counters are never
 * reset here. They must not fall between ticks, because the unsigned subtractions would wrap.
 */
#include "stream/throughput_stats.h"

#include "stream/stream_statics.h"

#include <algorithm>
#include <limits>

namespace stream {
namespace {

// Floor for the tick length in the rates: two ticks 100 ms apart count as 2000 ms, so a short gap
// does not inflate a peak.
constexpr std::uint64_t kMinTickMs = 2000;
constexpr std::uint64_t kWindowMs = 1800000;
constexpr std::uint64_t kSummaryGapMs = 900000;
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

std::optional<std::uint64_t> checked_mul(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
    return product;
}

std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b) { return checked_mul(a, b).value_or(kMax); }

// Tenths as "12.3".
std::string one_decimal(std::uint64_t tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

// The five loads are separate, so the values can be slightly out of step if another thread counts
// in between.
StreamCounters StreamCounters::current() {
    return {STREAM_MSGS.load(), STREAM_BYTES.load(), STREAM_PROC_NANOS.load(), STREAM_PROC_SAMPLES.load(),
            STREAM_DISPATCH_NANOS.load()};
}

ThroughputStats::ThroughputStats(MonoInstant now, const StreamCounters& counters, std::uint64_t socket_epoch)
    : previous_at_(now), previous_(counters), window_start_(now), window_counters_(counters),
      window_epoch_(socket_epoch) {}

void ThroughputStats::raise_peaks(MonoInstant now, const StreamCounters& counters) {
    const std::uint64_t elapsed = std::max(elapsed_ms(previous_at_, now), kMinTickMs);
    const std::uint64_t msgs = counters.msgs - previous_.msgs;
    const std::uint64_t bytes = counters.bytes - previous_.bytes;
    const std::uint64_t dispatch = counters.dispatch_nanos - previous_.dispatch_nanos;
    // Multiplying first keeps the precision: 5000 messages in 2000 ms give 5000 * 1000 / 2000 =
    // 2500 per second.
    peak_msgs_per_s_ = std::max(peak_msgs_per_s_, saturating_mul(msgs, 1000) / elapsed);
    peak_kib_per_s_ = std::max(peak_kib_per_s_, saturating_mul(bytes, 1000) / elapsed / 1024);
    // Dispatch time as tenths of a percent of the tick: 100 ms within 2000 ms is 100000000 * 1000
    // / 2000000000 = 50, printed as 5.0. A tick whose product overflows leaves the peak as it was.
    const auto share_numerator = checked_mul(dispatch, 1000);
    const auto share_denominator = checked_mul(elapsed, 1000000);
    if (share_numerator && share_denominator) {
        peak_dispatch_tenths_ = std::max(peak_dispatch_tenths_, *share_numerator / *share_denominator);
    }
    previous_at_ = now;
    previous_ = counters;
}

// The suppressed count and the time of the last summary are left alone, since they run across
// windows.
void ThroughputStats::restart_window(MonoInstant now, const StreamCounters& counters, std::uint64_t socket_epoch) {
    window_start_ = now;
    window_counters_ = counters;
    window_epoch_ = socket_epoch;
    peak_msgs_per_s_ = peak_kib_per_s_ = peak_dispatch_tenths_ = 0;
}

std::optional<std::string> ThroughputStats::on_tick(MonoInstant now, const StreamCounters& counters,
                                                    std::uint64_t socket_epoch, bool connected,
                                                    std::uint64_t uptime_ms) {
    // Before the window is judged, so that the tick which ends a window still counts towards its
    // peaks.
    raise_peaks(now, counters);
    const std::uint64_t window_ms = elapsed_ms(window_start_, now);
    const bool epoch_changed = socket_epoch != window_epoch_;
    const bool window_full = window_ms >= kWindowMs;
    std::optional<std::string> written;
    // The state at the previous tick says whether this window was a connected one, so the tick
    // that sees the connection drop can still summarise it.
    if (previously_connected_ && (window_full || epoch_changed || !connected)) {
        if (counters.msgs > window_counters_.msgs && window_ms > 0) {
            // After a summary at uptime 1000000 ms, a window ending at 1500000 only raises the
            // suppressed count, and its messages enter no summary; from 1900000 on one is written
            // again.
            if (last_summary_uptime_ms_ && uptime_ms - *last_summary_uptime_ms_ < kSummaryGapMs) {
                ++suppressed_;
            } else {
                // Has to come before the suppressed count and the window are reset, because the
                // summary reads both.
                written = summary(window_ms, counters);
                last_summary_uptime_ms_ = uptime_ms;
                suppressed_ = 0;
            }
        }
        restart_window(now, counters, socket_epoch);
    } else if (!previously_connected_ && (window_full || epoch_changed || connected)) {
        restart_window(now, counters, socket_epoch);
    }
    previously_connected_ = connected;
    return written;
}

std::string ThroughputStats::summary(std::uint64_t window_ms, const StreamCounters& counters) const {
    const std::uint64_t msgs = counters.msgs - window_counters_.msgs;
    const std::uint64_t bytes = counters.bytes - window_counters_.bytes;
    const std::uint64_t proc_nanos = counters.proc_nanos - window_counters_.proc_nanos;
    const std::uint64_t samples = counters.proc_samples - window_counters_.proc_samples;
    const std::uint64_t dispatch_nanos = counters.dispatch_nanos - window_counters_.dispatch_nanos;
    // At least one, so that a window shorter than a second does not divide by zero.
    const std::uint64_t seconds = std::max<std::uint64_t>(window_ms / 1000, 1);
    const std::uint64_t average_proc_nanos = samples == 0 ? 0 : proc_nanos / samples;

    std::string busy = "n/a";
    if (samples != 0) {
        // The sampled average stands for every message: 50000 ns * 1000000 messages plus 4 s of
        // dispatch is 54 s, which in a window of 1800 s gives 30 tenths, "3.0". Without samples,
        // or when a step overflows, the text stays "n/a". `on_tick` passes only windows longer
        // than zero, which keeps the divisor above zero.
        const auto proc_total = checked_mul(average_proc_nanos, msgs);
        const auto window_nanos = checked_mul(window_ms, 1000000);
        if (proc_total && window_nanos && *proc_total <= kMax - dispatch_nanos) {
            if (const auto scaled = checked_mul(*proc_total + dispatch_nanos, 1000)) {
                busy = one_decimal(*scaled / *window_nanos);
            }
        }
    }
    return "msgs=" + std::to_string(msgs) + " msgPerS=" + std::to_string(msgs / seconds) +
           " peakMsgPerS=" + std::to_string(peak_msgs_per_s_) + " kbPerS=" + std::to_string(bytes / 1024 / seconds) +
           " peakKbPerS=" + std::to_string(peak_kib_per_s_) + " procUs=" + one_decimal(average_proc_nanos / 100) +
           " procN=" + std::to_string(samples) + " dispMs=" + std::to_string(dispatch_nanos / 1000000) +
           " peakDispPct=" + one_decimal(peak_dispatch_tenths_) + " busyPct=" + busy +
           " sup=" + std::to_string(suppressed_) + " winS=" + std::to_string(seconds);
}

}  // namespace stream
