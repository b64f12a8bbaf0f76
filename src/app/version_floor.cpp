#include "app/version_floor.h"

#include <array>
#include <charconv>

namespace app {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::optional<std::uint64_t> parse_number(std::string_view part) {
    if (part.empty()) return std::nullopt;
    for (const char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<SemverTriple> parse_semver_triple(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    while (!text.empty() && text.front() == 'v') text.remove_prefix(1);
    text = text.substr(0, text.find_first_of("+-"));

    std::array<std::uint64_t, 3> numbers{};
    for (auto& number : numbers) {
        const std::size_t dot = text.find('.');
        const auto value = parse_number(text.substr(0, dot));
        if (!value) return std::nullopt;
        number = *value;
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
        if (dot == std::string_view::npos && &number != &numbers.back()) return std::nullopt;
    }
    return SemverTriple{numbers[0], numbers[1], numbers[2]};
}

bool version_meets_floor(std::string_view version) {
    const auto floor = parse_semver_triple(kFloorVersion);
    const auto offered = parse_semver_triple(version);
    if (!floor || !offered) return true;
    return *offered >= *floor;
}

}  // namespace app
