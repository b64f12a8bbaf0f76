/*
 * Parses, prints and orders semantic versions. Parsing cuts the text from the right, first the
 * build metadata, then the pre-release, then the three numbers, and any bad piece fails the whole
 * text. Comparison goes the other way, from major down to the pre-release identifiers, and stops
 * at the first difference. The pre-release comparison relies on the identifiers being non-empty,
 * which the parser checks.
 */
#include "config/semantic_version.h"

#include <charconv>

namespace config {
namespace {

// A lone "0" passes and "01" does not. from_chars reports a number beyond 64 bits as an error, and
// the ptr check refuses trailing characters such as the "x" in "1x".
bool parse_number(std::string_view part, std::uint64_t& out) {
    if (part.empty() || (part.size() > 1 && part.front() == '0')) return false;
    const auto* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// `run` counts the characters since the last dot. A zero at a dot catches ".a" and "a..b", and the
// final test catches "a.".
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

int compare_numbers(std::uint64_t a, std::uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// An empty identifier would count as numeric.
bool is_numeric(std::string_view identifier) {
    return identifier.find_first_not_of("0123456789") == std::string_view::npos;
}

// Dot-separated identifiers: numeric ones by value and before alphanumeric ones, the others in
// ASCII order; a shorter list that is a prefix of a longer one sorts first.
int compare_pre_releases(std::string_view a, std::string_view b) {
    while (true) {
        const auto a_end = a.find('.');
        const auto b_end = b.find('.');
        const std::string_view a_part = a.substr(0, a_end);
        const std::string_view b_part = b.substr(0, b_end);
        int order = 0;
        if (is_numeric(a_part) && is_numeric(b_part)) {
            // Numbers of equal length sort the same as text and a longer one counts as larger, so
            // nothing is converted and nothing can overflow: "9" against "10" compares lengths 1
            // and 2 and gives -1.
            order = a_part.size() != b_part.size() ? compare_numbers(a_part.size(), b_part.size())
                                                   : a_part.compare(b_part);
        } else if (is_numeric(a_part) != is_numeric(b_part)) {
            order = is_numeric(a_part) ? -1 : 1;
        } else {
            order = a_part.compare(b_part);
        }
        if (order != 0) return order < 0 ? -1 : 1;
        if (a_end == std::string_view::npos || b_end == std::string_view::npos) {
            // Everything shared was equal, so a list that has ended counts 0 and one that goes on
            // counts 1: "beta" against "beta.2" gives -1.
            return compare_numbers(a_end == std::string_view::npos ? 0 : 1, b_end == std::string_view::npos ? 0 : 1);
        }
        a.remove_prefix(a_end + 1);
        b.remove_prefix(b_end + 1);
    }
}

}  // namespace

// Two versions that differ only in build metadata compare as 0 here, yet operator== calls them
// unequal.
int compare_precedence(const SemanticVersion& a, const SemanticVersion& b) {
    if (const int order = compare_numbers(a.major, b.major)) return order;
    if (const int order = compare_numbers(a.minor, b.minor)) return order;
    if (const int order = compare_numbers(a.patch, b.patch)) return order;
    if (a.pre_release.empty() || b.pre_release.empty()) {
        // A release counts 1 and a pre-release 0, so 1.2.0 against 1.2.0-rc.1 gives 1.
        return compare_numbers(a.pre_release.empty() ? 1 : 0, b.pre_release.empty() ? 1 : 0);
    }
    return compare_pre_releases(a.pre_release, b.pre_release);
}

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
    // The build part goes first because it may contain hyphens: "1.0.0+a-b" has build "a-b" and no
    // pre-release.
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
    // Without a first dot, `second` becomes npos too, so one test covers both. A third dot ends up
    // in the patch text, where parse_number refuses it.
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
