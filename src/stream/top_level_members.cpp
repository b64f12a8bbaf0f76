#include "stream/top_level_members.h"

#include <emmintrin.h>

#include <bit>
#include <cstring>
#include <limits>

namespace stream {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Space, tab, line feed and carriage return, as bits of one word.
bool is_white_space(char c) {
    constexpr std::uint64_t white_space = 1ull << ' ' | 1ull << '\t' | 1ull << '\n' | 1ull << '\r';
    return static_cast<unsigned char>(c) <= ' ' && (white_space >> static_cast<unsigned char>(c) & 1) != 0;
}

// 16 bytes from `at`, which the line's padding keeps readable.
__m128i bytes_at(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

unsigned matches(__m128i bytes, char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

// How many of the 16 bytes from `at` are digits before the first that is not.
std::size_t digit_run(const char* at) {
    const __m128i offset = _mm_sub_epi8(bytes_at(at), _mm_set1_epi8('0'));
    const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
    return static_cast<std::size_t>(std::countr_zero(~static_cast<unsigned>(_mm_movemask_epi8(digits)) | 0x10000u));
}

// The first `count` (1 to 8) of the ASCII digits from `at` as their number, most significant
// first, in three multiplications: the digits are moved to the word's end behind '0's.
std::uint64_t up_to_eight_digits_value(const char* at, std::size_t count) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, at, sizeof chunk);
    const auto missing = static_cast<unsigned>(8 * (8 - count));
    if (missing != 0) chunk = chunk << missing | 0x3030303030303030ull >> (64 - missing);
    chunk -= 0x3030303030303030ull;
    chunk = (chunk * 10 + (chunk >> 8)) & 0x00ff00ff00ff00ffull;
    chunk = (chunk * 100 + (chunk >> 16)) & 0x0000ffff0000ffffull;
    return (chunk * 10000 + (chunk >> 32)) & 0xffffffffull;
}

// The value of `count` digits, at most 15 (and at least 1), in two independent parts at most.
std::uint64_t digits_value(const char* at, std::size_t count) {
    if (count <= 8) return up_to_eight_digits_value(at, count);
    return up_to_eight_digits_value(at, count - 8) * 100'000'000 + up_to_eight_digits_value(at + count - 8, 8);
}

}  // namespace

TopLevelMembers::TopLevelMembers(simdjson::padded_string_view line, const LineScan& scan)
    : at_(line.data()), last_(line.data() + line.size()), begin_(line.data()), scan_(scan) {
    while (last_ > begin_ && is_white_space(last_[-1])) --last_;
    done_ = true;
    if (last_ == begin_ || !scan.sound) return;
    --last_;
    if (*last_ != '}') return;
    skip_white_space();
    if (*at_ != '{') return;
    ++at_;
    skip_white_space();
    if (*at_ == '}') {
        well_formed_ = at_ == last_ && scan.nested_ends.empty();
        return;
    }
    done_ = false;
}

inline void TopLevelMembers::skip_white_space() {
    while (is_white_space(*at_)) ++at_;
}

// At an opening quote. The scan found every string closed, and none runs past the last brace.
inline bool TopLevelMembers::read_string(std::string_view& raw, bool& escaped) {
    const char* const start = ++at_;
    escaped = false;
    for (;;) {
        if (at_ >= last_) return false;
        const __m128i bytes = bytes_at(at_);
        const unsigned quotes = matches(bytes, '"');
        const unsigned stops = quotes | matches(bytes, '\\');
        if (stops == 0) {
            at_ += 16;
            continue;
        }
        at_ += std::countr_zero(stops);
        if (at_ >= last_) return false;
        // Told from the mask, not from the byte loaded again behind the count.
        if ((quotes & stops & -stops) != 0) break;
        escaped = true;
        at_ += 2;
    }
    raw = std::string_view(start, static_cast<std::size_t>(at_ - start));
    ++at_;
    return true;
}

// The last brace differs from every literal's letters, so no literal reads past it.
bool TopLevelMembers::read_literal(std::string_view literal) {
    if (std::memcmp(at_, literal.data(), literal.size()) != 0) return false;
    at_ += literal.size();
    return true;
}

// An integer of up to 15 digits, the stream's usual number, in one pass; any other in full.
inline bool TopLevelMembers::read_number(TopLevelValue& value) {
    const bool negative = *at_ == '-';
    const char* const digits = at_ + (negative ? 1 : 0);
    const std::size_t count = digit_run(digits);
    const char* const after = digits + count;
    if (count == 0 || count > 15 || *after == '.' || *after == 'e' || *after == 'E') return read_number_in_full(value);
    if (count > 1 && *digits == '0') return false;
    value.kind = TopLevelValue::Kind::Integer;
    value.negative = negative;
    value.magnitude = digits_value(digits, count);
    at_ = after;
    return true;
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
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - next) / 10) return true;
        magnitude = magnitude * 10 + next;
    }
    value.kind = TopLevelValue::Kind::Integer;
    value.magnitude = magnitude;
    return true;
}

inline bool TopLevelMembers::at_after_white_space(char expected) {
    if (*at_ == expected) return true;
    if (*at_ == ' ' && at_[1] == expected) {
        ++at_;
        return true;
    }
    skip_white_space();
    return *at_ == expected;
}

inline bool TopLevelMembers::read_value(TopLevelValue& value) {
    value.escaped = false;
    value.negative = false;
    // One space is the usual; more white space takes a case of its own and comes round again.
    if (*at_ == ' ') ++at_;
    for (;;) {
        switch (*at_) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            skip_white_space();
            continue;
        case '"':
            value.kind = TopLevelValue::Kind::String;
            return read_string(value.raw, value.escaped);
        case '[':
        case '{': {
            if (nested_taken_ == scan_.nested_ends.size()) return false;
            const char* const close = begin_ + scan_.nested_ends[nested_taken_++];
            if (close < at_) return false;
            value.kind = TopLevelValue::Kind::Nested;
            at_ = close + 1;
            return true;
        }
        case 't':
            value.kind = TopLevelValue::Kind::True;
            return read_literal("true");
        case 'f':
            value.kind = TopLevelValue::Kind::False;
            return read_literal("false");
        case 'n':
            value.kind = TopLevelValue::Kind::Null;
            return read_literal("null");
        default:
            return read_number(value);
        }
    }
}

bool TopLevelMembers::next(std::string_view& key, bool& key_escaped, TopLevelValue& value) {
    if (done_) return false;
    done_ = true;
    if (!at_after_white_space('"') || !read_string(key, key_escaped)) return false;
    if (!at_after_white_space(':')) return false;
    ++at_;
    if (!read_value(value)) return false;
    // The member is whole; what follows it decides whether the line is.
    if (at_after_white_space(',')) {
        ++at_;
        done_ = false;
    } else if (*at_ == '}') {
        well_formed_ = at_ == last_ && nested_taken_ == scan_.nested_ends.size();
    }
    return true;
}

}  // namespace stream
