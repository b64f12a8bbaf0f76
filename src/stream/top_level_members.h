#pragma once

#include "stream/line_scan.h"

#include <cstdint>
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

    // The next member, its key as written (escapes not undone: `key_escaped`); false at the
    // end of the object or where the line breaks.
    bool next(std::string_view& key, bool& key_escaped, TopLevelValue& value);
    // Once `next` has answered false: an object, well formed up to the line's end.
    bool well_formed() const { return well_formed_; }

private:
    // Inlined into `next`, which runs a few times a line.
    [[gnu::always_inline]] void skip_white_space();
    // White space is looked for only where the byte is not the one expected: the exchange
    // sends none between members, the recordings one space, which is tried first.
    [[gnu::always_inline]] bool at_after_white_space(char expected);
    [[gnu::always_inline]] bool read_string(std::string_view& raw, bool& escaped);
    [[gnu::always_inline]] bool read_value(TopLevelValue& value);
    [[gnu::always_inline]] bool read_number(TopLevelValue& value);
    bool read_number_in_full(TopLevelValue& value);
    bool read_literal(std::string_view literal);

    const char* at_;
    // The line's last byte that is not white space: a valid line's closing brace, which stops
    // every scan of white space, digits and literals before the line's end.
    const char* last_;
    const char* const begin_;
    const LineScan& scan_;
    std::size_t nested_taken_ = 0;
    bool done_ = false;
    bool well_formed_ = false;
};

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
