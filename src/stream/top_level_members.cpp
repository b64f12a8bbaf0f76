/*
 * Checks the outer braces of a line before its members are read, and parses the numbers that the
 * inline fast path hands over. The constructor leaves the cursor on the first member; `read()`
 * goes on from there.
 */
#include "stream/top_level_members.h"

#include <limits>

namespace stream {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TopLevelMembers::TopLevelMembers(simdjson::padded_string_view line, const LineScan& scan)
    : at_(line.data()), last_(line.data() + line.size()), begin_(line.data()), scan_(scan) {
    while (last_ > begin_ && json_bytes::is_white_space(last_[-1])) --last_;
    // Each early return below leaves this set, so `read()` calls no member and answers
    // `well_formed_`, which is true only for an empty object.
    done_ = true;
    if (last_ == begin_ || !scan.sound) return;
    --last_;
    if (*last_ != '}') return;
    skip_white_space();
    if (*at_ != '{') return;
    ++at_;
    skip_white_space();
    if (*at_ == '}') {
        // For `{}}` the brace found is not the last byte, so the line is refused.
        well_formed_ = at_ == last_ && scan.nested_ends.empty();
        return;
    }
    done_ = false;
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool TopLevelMembers::read_number_in_full(TopLevelValue& value) {
    const auto digits = [this] {
        const char* const first = at_;
        while (is_digit(*at_)) ++at_;
        return at_ > first;
    };
    value.negative = *at_ == '-';
    if (value.negative) ++at_;
    const char* const integer_start = at_;
    if (*at_ == '0') {
        ++at_;
    } else if (!digits()) {
        return false;
    }
    const char* const integer_end = at_;
    bool integral = true;
    if (*at_ == '.') {
        ++at_;
        integral = false;
        if (!digits()) return false;
    }
    if (*at_ == 'e' || *at_ == 'E') {
        ++at_;
        integral = false;
        if (*at_ == '+' || *at_ == '-') ++at_;
        if (!digits()) return false;
    }
    value.kind = TopLevelValue::Kind::OtherNumber;
    if (!integral) return true;
    std::uint64_t magnitude = 0;
    for (const char* digit = integer_start; digit < integer_end; ++digit) {
        const auto next = static_cast<std::uint64_t>(*digit - '0');
        // Tested before multiplying, so nothing wraps. 18446744073709551615 still fits; with a
        // final 6 the limit is 1844674407370955160, one below the magnitude so far, and the value
        // stays `OtherNumber`.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - next) / 10) return true;
        magnitude = magnitude * 10 + next;
    }
    value.kind = TopLevelValue::Kind::Integer;
    value.magnitude = magnitude;
    return true;
}

}  // namespace stream
