#pragma once

#include <string_view>

namespace windows {

// Whether a window of this label may call the commands kept for the program's own trusted
// windows: "main", market windows (<market>:::marketView, :::marketCharts, :::matrix) and
// single-runner ladders (<market>::::<selection>).
bool is_trusted_window(std::string_view label) noexcept;

}  // namespace windows
