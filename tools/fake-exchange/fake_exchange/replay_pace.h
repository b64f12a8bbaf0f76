#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fake_exchange {

// The recorded publish time of a stream line: the digits after its first `"pt":`.
std::optional<int64_t> recorded_pt(std::string_view line);

// When a line published at `pt` is due, counted from the moment the paced part began with the
// line published at `first_pt`: the recorded gap divided by `speed`, never negative.
std::chrono::milliseconds replay_due(int64_t first_pt, int64_t pt, double speed);

}  // namespace fake_exchange
