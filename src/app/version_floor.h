#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// The oldest web UI version this native core supports.
inline constexpr std::string_view kFloorVersion = "0.4.20";

struct SemverTriple {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    auto operator<=>(const SemverTriple&) const = default;
};

// "v1.2.3", "1.2.3-beta", "1.2.3+build" and "1.2.3.4" read as 1.2.3; fewer than three numeric
// parts, or a part too large for 64 bits, read as nothing.
std::optional<SemverTriple> parse_semver_triple(std::string_view text);

// Whether `version` is not older than the floor; a text that does not parse passes, so a
// malformed offer never reads as a downgrade.
bool version_meets_floor(std::string_view version);

}  // namespace app
