#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace x11_error_guard {

// Counters of the rate limit; only ever grow. Lock-free, so handlers on several threads
// count correctly.
struct ErrorCounters {
    std::atomic<std::uint64_t> seen{0};
    // One bit per (error code, request code) pair: bit error x 256 + request.
    std::array<std::atomic<std::uint64_t>, 1024> signatures{};
    std::atomic<std::uint32_t> distinct{0};
};

struct ErrorSignature {
    std::uint8_t error_code = 0;
    std::uint8_t request_code = 0;
};

// Counts one handler call and answers its 1-based number when it is to be reported: the
// first 20 errors, a new pair among the first 32 distinct pairs, and every 100th error up
// to the 8000th. A call without an event counts but is never reported. Never allocates.
std::optional<std::uint64_t> admit(ErrorCounters& counters, const ErrorSignature* signature);

}  // namespace x11_error_guard
