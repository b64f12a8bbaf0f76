/*
 * Paces a replayed stream: recorded_pt digs a line's publish time out of its raw text, and
 * replay_due turns two such times into a delay.
 */
#include "fake_exchange/replay_pace.h"

#include <charconv>

namespace fake_exchange {

std::optional<int64_t> recorded_pt(std::string_view line) {
    constexpr std::string_view key = "\"pt\":";
    const size_t at = line.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const char* begin = line.data() + at + key.size();
    int64_t value = 0;
    const auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
    if (error != std::errc() || end == begin) return std::nullopt;
    return value;
}

std::chrono::milliseconds replay_due(int64_t first_pt, int64_t pt, double speed) {
    // Written as !(speed > 0) so that NaN is caught along with zero and negatives before the
    // division.
    if (pt <= first_pt || !(speed > 0)) return std::chrono::milliseconds(0);
    // With first_pt 1000, pt 4000 and speed 2 this gives 1500 ms; fractions are cut off.
    return std::chrono::milliseconds(static_cast<int64_t>(static_cast<double>(pt - first_pt) / speed));
}

}  // namespace fake_exchange
