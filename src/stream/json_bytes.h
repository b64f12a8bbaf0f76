#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Byte-level reading of JSON text that has the parser's padding readable after it, for the
// reader of a line's top level, which inlines them.
namespace stream::json_bytes {

// Space, tab, line feed and carriage return, as bits of one word.
inline bool is_white_space(char c) {
    constexpr std::uint64_t white_space = 1ull << ' ' | 1ull << '\t' | 1ull << '\n' | 1ull << '\r';
    return static_cast<unsigned char>(c) <= ' ' && (white_space >> static_cast<unsigned char>(c) & 1) != 0;
}

// 16 bytes from `at`, which the line's padding keeps readable.
inline __m128i bytes_at(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

inline unsigned matches(__m128i bytes, char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

// How many of the 16 bytes from `at` are digits before the first that is not.
inline std::size_t digit_run(const char* at) {
    const __m128i offset = _mm_sub_epi8(bytes_at(at), _mm_set1_epi8('0'));
    const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
    return static_cast<std::size_t>(std::countr_zero(~static_cast<unsigned>(_mm_movemask_epi8(digits)) | 0x10000u));
}

// The first `count` (1 to 8) of the ASCII digits from `at` as their number, most significant
// first, in three multiplications: the digits are moved to the word's end behind '0's.
inline std::uint64_t up_to_eight_digits_value(const char* at, std::size_t count) {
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
inline std::uint64_t digits_value(const char* at, std::size_t count) {
    if (count <= 8) return up_to_eight_digits_value(at, count);
    return up_to_eight_digits_value(at, count - 8) * 100'000'000 + up_to_eight_digits_value(at + count - 8, 8);
}

}  // namespace stream::json_bytes
