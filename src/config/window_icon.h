#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace config {

inline constexpr int kWindowIconSize = 32;
inline constexpr std::size_t kWindowIconBytes = kWindowIconSize * kWindowIconSize * 4;

// Every window's default icon: the product icon as 32 x 32 8-bit RGBA, compiled in.
std::span<const std::uint8_t, kWindowIconBytes> default_window_icon_rgba();

}  // namespace config
