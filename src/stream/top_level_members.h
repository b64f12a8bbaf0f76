#pragma once

#include "stream/json_bytes.h"
#include "stream/line_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace stream {

// A top-level member's value as the reader of the top level sees it.
struct TopLevelValue {
    // An integer is a number without fraction or exponent whose magnitude fits 64 bits.
    enum class Kind { String, Integer, OtherNumber, True, False, Null, Nested };
    Kind kind = Kind::Null;
    // A string between its quotes, escapes as written.
    std::string_view raw;
    // A string with a backslash in it, to be unescaped before it is read.
    bool escaped = false;
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// Reads the members of a line's outer object in order. The top level is read as strict JSON;
// nested values are jumped over to the ends the scan of this same line found.
class TopLevelMembers {
public:
    TopLevelMembers(simdjson::padded_string_view line, const LineScan& scan);

    // Once: hands each member in turn to `member(key, key_escaped, value)`, the key as written
    // (escapes not undone: `key_escaped`), which answers false to stop. True when every member
    // was taken and the line is an object, well formed up to its end. A template, so that the
    // whole read and what the caller does with each member build into one loop.
    template <typename Member>
    bool read(Member&& member);

private:
    [[gnu::always_inline]] void skip_white_space();
    // White space is looked for only where the byte is not the one expected: the exchange
    // sends none between members, the recordings one space, which is tried first.
    [[gnu::always_inline]] bool at_after_white_space(char expected);
    [[gnu::always_inline]] bool read_string(std::string_view& raw, bool& escaped);
    [[gnu::always_inline]] bool read_value(TopLevelValue& value);
    [[gnu::always_inline]] bool read_number(TopLevelValue& value);
    bool read_number_in_full(TopLevelValue& value);
    [[gnu::always_inline]] bool read_literal(std::string_view literal);

    const char* at_;
    // The line's last byte that is not white space: a valid line's closing brace, which stops
    // every scan of white space, digits and literals before the line's end.
    const char* last_;
    const char* const begin_;
    const LineScan& scan_;
    std::size_t nested_taken_ = 0;
    // Set by the constructor where the line has no members to read: broken or `{}`.
    bool done_ = false;
    bool well_formed_ = false;
};

inline void TopLevelMembers::skip_white_space() {
    while (json_bytes::is_white_space(*at_)) ++at_;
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

// At an opening quote. The scan found every string closed, and none runs past the last brace.
inline bool TopLevelMembers::read_string(std::string_view& raw, bool& escaped) {
    const char* const start = ++at_;
    escaped = false;
    for (;;) {
        if (at_ >= last_) return false;
        const __m128i bytes = json_bytes::bytes_at(at_);
        const unsigned quotes = json_bytes::matches(bytes, '"');
        const unsigned stops = quotes | json_bytes::matches(bytes, '\\');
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
inline bool TopLevelMembers::read_literal(std::string_view literal) {
    if (std::memcmp(at_, literal.data(), literal.size()) != 0) return false;
    at_ += literal.size();
    return true;
}

// An integer of up to 15 digits, the stream's usual number, in one pass; any other in full.
inline bool TopLevelMembers::read_number(TopLevelValue& value) {
    const bool negative = *at_ == '-';
    const char* const digits = at_ + (negative ? 1 : 0);
    const std::size_t count = json_bytes::digit_run(digits);
    const char* const after = digits + count;
    if (count == 0 || count > 15 || *after == '.' || *after == 'e' || *after == 'E') return read_number_in_full(value);
    if (count > 1 && *digits == '0') return false;
    value.kind = TopLevelValue::Kind::Integer;
    value.negative = negative;
    value.magnitude = json_bytes::digits_value(digits, count);
    at_ = after;
    return true;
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

template <typename Member>
bool TopLevelMembers::read(Member&& member) {
    if (done_) return well_formed_;
    std::string_view key;
    bool key_escaped = false;
    TopLevelValue value;
    for (;;) {
        if (!at_after_white_space('"') || !read_string(key, key_escaped)) return false;
        if (!at_after_white_space(':')) return false;
        ++at_;
        if (!read_value(value) || !member(key, key_escaped, static_cast<const TopLevelValue&>(value))) return false;
        // The member is whole; what follows it decides whether the line is.
        if (!at_after_white_space(',')) return *at_ == '}' && at_ == last_ && nested_taken_ == scan_.nested_ends.size();
        ++at_;
    }
}

// An integer value within the type's range, or nothing. Inline: the classifier reads a few a line.
inline std::optional<std::int64_t> json_int64(const TopLevelValue& value) {
    if (value.kind != TopLevelValue::Kind::Integer) return std::nullopt;
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!value.negative) {
        if (value.magnitude > largest) return std::nullopt;
        return static_cast<std::int64_t>(value.magnitude);
    }
    if (value.magnitude > largest + 1) return std::nullopt;
    if (value.magnitude == largest + 1) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(value.magnitude);
}

inline std::optional<std::uint64_t> json_uint64(const TopLevelValue& value) {
    if (value.kind != TopLevelValue::Kind::Integer || (value.negative && value.magnitude != 0)) return std::nullopt;
    return value.magnitude;
}

}  // namespace stream
