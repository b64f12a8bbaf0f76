#include "app/x11_error_rate_limit.h"

namespace x11_error_guard {
namespace {

constexpr std::uint64_t kAlwaysReported = 20;
constexpr std::uint32_t kDistinctPairs = 32;
constexpr std::uint64_t kSampleEvery = 100;
constexpr std::uint64_t kLastSample = 8000;

}  // namespace

std::optional<std::uint64_t> admit(ErrorCounters& counters, const ErrorSignature* signature) {
    const std::uint64_t n = counters.seen.fetch_add(1) + 1;
    if (signature == nullptr) return std::nullopt;
    const unsigned bit = unsigned{signature->error_code} * 256 + signature->request_code;
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    const bool known = (counters.signatures[bit / 64].fetch_or(mask) & mask) != 0;
    bool report = false;
    if (known) {
        report = n <= kAlwaysReported;
    } else {
        const std::uint32_t before = counters.distinct.fetch_add(1);
        report = n <= kAlwaysReported || before < kDistinctPairs;
    }
    if (n <= kLastSample && n % kSampleEvery == 0) report = true;
    if (!report) return std::nullopt;
    return n;
}

}  // namespace x11_error_guard
