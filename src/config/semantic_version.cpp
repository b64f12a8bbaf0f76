#include "config/semantic_version.h"

#include <charconv>

namespace config {
namespace {

bool parse_number(std::string_view part, std::uint64_t& out) {
    if (part.empty() || (part.size() > 1 && part.front() == '0')) return false;
    const auto* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool valid_identifiers(std::string_view text) {
    if (text.empty()) return false;
    std::size_t run = 0;
    for (const char c : text) {
        if (c == '.') {
            if (run == 0) return false;
            run = 0;
            continue;
        }
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                             (c >= 'A' && c <= 'Z') || c == '-';
        if (!allowed) return false;
        ++run;
    }
    return run > 0;
}

}  // namespace

std::string SemanticVersion::to_string() const {
    std::string text = std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
    if (!pre_release.empty()) text += '-' + pre_release;
    if (!build.empty()) text += '+' + build;
    return text;
}

util::Result<SemanticVersion> parse_semantic_version(std::string_view text) {
    const auto fail = [&] { return util::err("invalid semantic version: \"" + std::string(text) + "\""); };
    SemanticVersion version;
    std::string_view rest = text;
    if (const auto plus = rest.find('+'); plus != std::string_view::npos) {
        version.build = std::string(rest.substr(plus + 1));
        if (!valid_identifiers(version.build)) return fail();
        rest = rest.substr(0, plus);
    }
    if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
        version.pre_release = std::string(rest.substr(dash + 1));
        if (!valid_identifiers(version.pre_release)) return fail();
        rest = rest.substr(0, dash);
    }
    const auto first = rest.find('.');
    const auto second = first == std::string_view::npos ? first : rest.find('.', first + 1);
    if (second == std::string_view::npos) return fail();
    if (!parse_number(rest.substr(0, first), version.major) ||
        !parse_number(rest.substr(first + 1, second - first - 1), version.minor) ||
        !parse_number(rest.substr(second + 1), version.patch)) {
        return fail();
    }
    return version;
}

}  // namespace config
