#include "stream/line_scan.h"

#include "stream/json_bytes.h"

#include <immintrin.h>

#include <bit>
#include <cstdint>

namespace stream {
namespace {

constexpr std::size_t kScanBlock = 64;
// Up to how many brackets a block's closes are found one by one even where the sum is built.
constexpr int kFewBrackets = 6;

// One bit a byte of a 64-byte block.
struct BlockMasks {
    std::uint64_t quote = 0;
    std::uint64_t backslash = 0;
    std::uint64_t open = 0;
    std::uint64_t close = 0;
    std::uint64_t control = 0;
    std::uint64_t non_ascii = 0;
};

// Bit i set when an odd number of bits at or below i are.
std::uint64_t shifted_prefix_xor(std::uint64_t bits) {
    for (int shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
    return bits;
}

// The bytes a backslash escapes. A run of backslashes escapes every second one and the byte
// after an odd run; `carried` is whether the block before ended on an escaping backslash.
std::uint64_t escaped_bytes(std::uint64_t backslash, std::uint64_t& carried) {
    if (backslash == 0 && carried == 0) return 0;
    backslash &= ~carried;
    const std::uint64_t follows_escape = backslash << 1 | carried;
    constexpr std::uint64_t even_bits = 0x5555555555555555ull;
    const std::uint64_t odd_run_starts = backslash & ~even_bits & ~follows_escape;
    std::uint64_t even_run_starts = 0;
    carried = __builtin_add_overflow(odd_run_starts, backslash, &even_run_starts) ? 1 : 0;
    return (even_bits ^ (even_run_starts << 1)) & follows_escape;
}

// The closes among a block's brackets that bring the depth, `depth` at the block's start, back
// to 1 (the end of a top-level nested value); `below` when the depth falls under 0.
using TopLevelCloses = std::uint64_t (*)(std::uint64_t open, std::uint64_t close, std::int64_t depth, bool& below);

// Bracket by bracket.
[[gnu::always_inline]] inline std::uint64_t walked_top_level_closes(std::uint64_t open, std::uint64_t close,
                                                                   std::int64_t depth, bool& below) {
    std::uint64_t ends = 0;
    for (std::uint64_t brackets = open | close; brackets != 0; brackets &= brackets - 1) {
        const int bit = std::countr_zero(brackets);
        if ((open >> bit & 1) != 0) {
            ++depth;
        } else if (--depth == 1) {
            ends |= 1ull << bit;
        } else if (depth < 0) {
            below = true;
            break;
        }
    }
    return ends;
}

// A line's strings, block by block: which brackets of a block lie outside them.
template <std::uint64_t (*prefix_xor)(std::uint64_t)>
class LineStrings {
public:
    struct Brackets {
        std::uint64_t open;
        std::uint64_t close;
        // A control character inside a string: the line is not JSON.
        bool broken;
    };

    [[gnu::always_inline]] Brackets brackets_of(const BlockMasks& masks, std::uint64_t in_line) {
        non_ascii_ |= masks.non_ascii & in_line;
        const std::uint64_t quotes = masks.quote & ~escaped_bytes(masks.backslash & in_line, escape_carried_) & in_line;
        // From a string's opening quote up to, not including, its closing one.
        const std::uint64_t in_string = (quotes == 0 ? 0 : prefix_xor(quotes)) ^ in_string_carried_;
        in_string_carried_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(in_string) >> 63);
        return {
            .open = masks.open & ~in_string & in_line,
            .close = masks.close & ~in_string & in_line,
            .broken = (masks.control & in_string & in_line) != 0,
        };
    }

    bool strings_closed() const { return in_string_carried_ == 0; }

    // Every string closed, and the line's UTF-8 valid.
    bool sound(const char* data, std::size_t size) const {
        return strings_closed() && (non_ascii_ == 0 || simdjson::validate_utf8(data, size));
    }

private:
    std::uint64_t escape_carried_ = 0;
    std::uint64_t in_string_carried_ = 0;
    std::uint64_t non_ascii_ = 0;
};

// The bytes of a block that are in the line.
inline std::uint64_t in_line_of(std::size_t size, std::size_t at) {
    return size - at >= kScanBlock ? ~0ull : (1ull << (size - at)) - 1;
}

template <BlockMasks (*masks_of)(const char*), std::uint64_t (*prefix_xor)(std::uint64_t), TopLevelCloses top_level_closes>
[[gnu::always_inline]] inline void scan_blocks(simdjson::padded_string_view line, LineScan& scan) {
    const char* const data = line.data();
    const std::size_t size = line.size();
    scan.sound = false;
    scan.nested_ends.clear();
    std::int64_t depth = 0;
    LineStrings<prefix_xor> strings;
    for (std::size_t at = 0; at < size; at += kScanBlock) {
        const auto [open, close, broken] = strings.brackets_of(masks_of(data + at), in_line_of(size, at));
        if (broken) return;
        // Only a block that may come back to the top level is looked into, and only a close can;
        // the rest are passed over whole.
        if (close != 0 && depth - std::popcount(close) < 2) {
            bool below = false;
            std::uint64_t ends = top_level_closes(open, close, depth, below);
            // A walk stops where the depth falls under 0 and a sum does not: neither keeps the
            // block's ends then, so that every build leaves the same.
            if (below) return;
            for (; ends != 0; ends &= ends - 1) {
                scan.nested_ends.push_back(at + static_cast<std::size_t>(std::countr_zero(ends)));
            }
        }
        depth += std::popcount(open) - std::popcount(close);
    }
    if (depth != 0) return;
    scan.sound = strings.sound(data, size);
}

// Whether every close of a block may be shown to leave the depth, `depth` at the block's start,
// at 2 or more, from the counts of opens and closes in each of its 8-byte parts (bytes 0 - 7 of
// `counts` the opens, 8 - 15 the closes): after a part's closes the depth is at least what it
// was before the part, less them. False where a close may come back to the top level.
[[gnu::always_inline]] inline bool closes_stay_nested(__m128i counts, std::int64_t depth) {
    const __m128i closes = _mm_unpackhi_epi64(counts, counts);
    __m128i depth_after = _mm_sub_epi8(counts, closes);
    depth_after = _mm_add_epi8(depth_after, _mm_slli_si128(depth_after, 1));
    depth_after = _mm_add_epi8(depth_after, _mm_slli_si128(depth_after, 2));
    depth_after = _mm_add_epi8(depth_after, _mm_slli_si128(depth_after, 4));
    // The running sums stay within ±64 in a block, so a depth held within -1 and 62 keeps every
    // bound in a byte. Held down from above 62, it only makes the answer false where it might be
    // true; a depth under -1 follows a close already found to fall, which settles the line.
    const std::int64_t held = depth < -1 ? -1 : depth > 62 ? 62 : depth;
    depth_after = _mm_sub_epi8(_mm_add_epi8(_mm_slli_si128(depth_after, 1), _mm_set1_epi8(static_cast<char>(held))), closes);
    const __m128i falls = _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(2), depth_after), _mm_cmpgt_epi8(closes, _mm_setzero_si128()));
    return (_mm_movemask_epi8(falls) & 0xff) == 0;
}

using ClosesStayNested = bool (*)(std::uint64_t open, std::uint64_t close, std::int64_t depth);

// The usual line, {"op":"mcm",...,"mc":[...]}: one nested value, last. Shown so when every close
// but the last two (the nested value's and the object's) stays nested, which a bound per part of
// a block shows where a sum over its bytes took twice as long. False, with `scan` left for the
// full walk, where the line is not so or the bound cannot show it.
template <BlockMasks (*masks_of)(const char*), std::uint64_t (*prefix_xor)(std::uint64_t), ClosesStayNested stays_nested>
[[gnu::always_inline]] inline bool scan_last_member_nested(simdjson::padded_string_view line, LineScan& scan) {
    const char* const data = line.data();
    const std::size_t size = line.size();
    std::size_t end = size;
    while (end > 0 && json_bytes::is_white_space(data[end - 1])) --end;
    // '[' and ']' differ from '{' and '}' by the one bit 0x20.
    if (end < 2 || (data[end - 1] | 0x20) != '}') return false;
    const std::size_t last = end - 1;
    const std::size_t before_last = end - 2;
    std::int64_t depth = 0;
    LineStrings<prefix_xor> strings;
    bool broken = false;
    bool stays = true;
    for (std::size_t at = 0; at < size; at += kScanBlock) {
        const auto [open, close, control] = strings.brackets_of(masks_of(data + at), in_line_of(size, at));
        broken |= control;
        const auto bit_at = [at](std::size_t offset) { return offset - at < kScanBlock ? 1ull << (offset - at) : 0; };
        stays &= stays_nested(open, close & ~(bit_at(last) | bit_at(before_last)), depth);
        depth += std::popcount(open) - std::popcount(close);
    }
    if (!stays || broken || depth != 0 || !strings.strings_closed()) return false;
    // With the depth back to 0 after the last close, the one before it, if a close, leaves 1 and
    // ends the one nested value; both lie outside strings, as every string is closed before them.
    scan.nested_ends.clear();
    if ((data[before_last] | 0x20) == '}') scan.nested_ends.push_back(before_last);
    scan.sound = strings.sound(data, size);
    return true;
}

BlockMasks sse2_masks_of(const char* block) {
    BlockMasks masks;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        // '[' and ']' differ from '{' and '}' by the one bit 0x20.
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const auto bits = [part](__m128i match) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(match))) << (16 * part);
        };
        masks.quote |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
        masks.backslash |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
        masks.open |= bits(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')));
        masks.close |= bits(_mm_cmpeq_epi8(folded, _mm_set1_epi8('}')));
        masks.control |= bits(_mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(0x1f)), _mm_set1_epi8(0x1f)));
        masks.non_ascii |= bits(bytes);
    }
    return masks;
}

// Functions built for an instruction set beyond x86-64's own; `scan_line` calls them only where
// the processor has it.
#define KELVARIN_AVX2 __attribute__((target("avx2,popcnt,bmi,pclmul")))

// One carry-less multiplication by all ones.
KELVARIN_AVX2 std::uint64_t multiplied_prefix_xor(std::uint64_t bits) {
    const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(bits)), _mm_set1_epi8(-1), 0);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

KELVARIN_AVX2 BlockMasks avx2_masks_of(const char* block) {
    BlockMasks masks;
    for (int part = 0; part < 2; ++part) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * part));
        const __m256i folded = _mm256_or_si256(bytes, _mm256_set1_epi8(0x20));
        const auto bits = [part](__m256i match) KELVARIN_AVX2 {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(match))) << (32 * part);
        };
        masks.quote |= bits(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('"')));
        masks.backslash |= bits(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\\')));
        masks.open |= bits(_mm256_cmpeq_epi8(folded, _mm256_set1_epi8('{')));
        masks.close |= bits(_mm256_cmpeq_epi8(folded, _mm256_set1_epi8('}')));
        masks.control |= bits(_mm256_cmpeq_epi8(_mm256_max_epu8(bytes, _mm256_set1_epi8(0x1f)), _mm256_set1_epi8(0x1f)));
        masks.non_ascii |= bits(bytes);
    }
    return masks;
}

// 32 bytes, 0xff where `bits` has its bit.
KELVARIN_AVX2 __m256i avx2_bytes_of(std::uint32_t bits) {
    const __m256i spread = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)),
                                               _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2,
                                                                2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3));
    const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    return _mm256_cmpeq_epi8(_mm256_and_si256(spread, bit), bit);
}

// The running sum of 32 bytes: four shifted adds within each 16-byte lane, then the first
// lane's total added to the second.
KELVARIN_AVX2 __m256i avx2_running_sum(__m256i steps) {
    steps = _mm256_add_epi8(steps, _mm256_slli_si256(steps, 1));
    steps = _mm256_add_epi8(steps, _mm256_slli_si256(steps, 2));
    steps = _mm256_add_epi8(steps, _mm256_slli_si256(steps, 4));
    steps = _mm256_add_epi8(steps, _mm256_slli_si256(steps, 8));
    const __m256i first_lane_up = _mm256_permute2x128_si256(steps, steps, 0x08);
    return _mm256_add_epi8(steps, _mm256_shuffle_epi8(first_lane_up, _mm256_set1_epi8(15)));
}

// All 64 at once, as the AVX-512 build does, from the running sum of +1 and -1 in two halves.
KELVARIN_AVX2 std::uint64_t avx2_summed_top_level_closes(std::uint64_t open, std::uint64_t close, std::int64_t depth,
                                                         bool& below) {
    if (std::popcount(open | close) <= kFewBrackets) return walked_top_level_closes(open, close, depth, below);
    const auto half = [](std::uint64_t bits, int which) { return static_cast<std::uint32_t>(bits >> (32 * which)); };
    // A close's byte is -1 and an open's 0 - -1.
    const __m256i low = avx2_running_sum(_mm256_sub_epi8(avx2_bytes_of(half(close, 0)), avx2_bytes_of(half(open, 0))));
    __m256i high = avx2_running_sum(_mm256_sub_epi8(avx2_bytes_of(half(close, 1)), avx2_bytes_of(half(open, 1))));
    high = _mm256_add_epi8(high, _mm256_shuffle_epi8(_mm256_permute4x64_epi64(low, 0xff), _mm256_set1_epi8(7)));
    // The caller passes a block over whole when its depth cannot come back to 1 in it, so the
    // targets fit a byte, as the sums do.
    const __m256i to_one = _mm256_set1_epi8(static_cast<char>(1 - depth));
    const __m256i to_zero = _mm256_set1_epi8(static_cast<char>(-depth));
    const auto bits = [](__m256i low_match, __m256i high_match) KELVARIN_AVX2 {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(low_match))) |
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high_match))) << 32;
    };
    below = bits(_mm256_cmpgt_epi8(to_zero, low), _mm256_cmpgt_epi8(to_zero, high)) != 0;
    return close & bits(_mm256_cmpeq_epi8(low, to_one), _mm256_cmpeq_epi8(high, to_one));
}

// The bits of each byte of the two masks counted by a table of the 16 nibbles.
KELVARIN_AVX2 bool avx2_closes_stay_nested(std::uint64_t open, std::uint64_t close, std::int64_t depth) {
    const __m128i bits = _mm_set_epi64x(static_cast<long long>(close), static_cast<long long>(open));
    const __m128i nibble = _mm_set1_epi8(0x0f);
    const __m128i ones = _mm_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    const __m128i counts = _mm_add_epi8(_mm_shuffle_epi8(ones, _mm_and_si128(bits, nibble)),
                                        _mm_shuffle_epi8(ones, _mm_and_si128(_mm_srli_epi16(bits, 4), nibble)));
    return closes_stay_nested(counts, depth);
}

#define KELVARIN_AVX512 \
    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vl,avx512bitalg,avx2,popcnt,bmi,pclmul")))

KELVARIN_AVX512 BlockMasks avx512_masks_of(const char* block) {
    const __m512i bytes = _mm512_loadu_si512(block);
    const __m512i folded = _mm512_or_si512(bytes, _mm512_set1_epi8(0x20));
    return {
        .quote = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('"')),
        .backslash = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\\')),
        .open = _mm512_cmpeq_epi8_mask(folded, _mm512_set1_epi8('{')),
        .close = _mm512_cmpeq_epi8_mask(folded, _mm512_set1_epi8('}')),
        .control = _mm512_cmple_epu8_mask(bytes, _mm512_set1_epi8(0x1f)),
        .non_ascii = _mm512_movepi8_mask(bytes),
    };
}

// All 64 at once: the depth after every byte as a running sum of +1 and -1 over the bytes
// (six shifted adds), then compared.
KELVARIN_AVX512 std::uint64_t summed_top_level_closes(std::uint64_t open, std::uint64_t close, std::int64_t depth,
                                                      bool& below) {
    // A few brackets are walked sooner than the sum is made.
    if (std::popcount(open | close) <= kFewBrackets) return walked_top_level_closes(open, close, depth, below);
    // Within 64 bytes the sum stays within ±64; the caller passes a block over whole when its
    // depth is so high that it cannot come back to 1 in it, so the targets fit a byte too.
    __m512i sum = _mm512_mask_mov_epi8(_mm512_maskz_mov_epi8(open, _mm512_set1_epi8(1)), close, _mm512_set1_epi8(-1));
    const __m512i byte_index = _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44,
                                               43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25,
                                               24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4,
                                               3, 2, 1, 0);
    for (int shift = 1; shift < 64; shift *= 2) {
        const __m512i from = _mm512_sub_epi8(byte_index, _mm512_set1_epi8(static_cast<char>(shift)));
        sum = _mm512_add_epi8(sum, _mm512_maskz_permutexvar_epi8(~0ull << shift, from, sum));
    }
    const auto to_one = static_cast<char>(1 - depth);
    const auto to_zero = static_cast<char>(-depth);
    below = _mm512_cmplt_epi8_mask(sum, _mm512_set1_epi8(to_zero)) != 0;
    return _mm512_mask_cmpeq_epi8_mask(close, sum, _mm512_set1_epi8(to_one));
}

KELVARIN_AVX512 bool avx512_closes_stay_nested(std::uint64_t open, std::uint64_t close, std::int64_t depth) {
    const __m128i bits = _mm_set_epi64x(static_cast<long long>(close), static_cast<long long>(open));
    return closes_stay_nested(_mm_popcnt_epi8(bits), depth);
}

KELVARIN_AVX512 [[gnu::flatten]] void scan_line_avx512(simdjson::padded_string_view line, LineScan& scan) {
    if (scan_last_member_nested<avx512_masks_of, multiplied_prefix_xor, avx512_closes_stay_nested>(line, scan)) return;
    scan_blocks<avx512_masks_of, multiplied_prefix_xor, summed_top_level_closes>(line, scan);
}

// Everything it calls is built into it, for AVX2: bit counts and searches become one instruction.
KELVARIN_AVX2 [[gnu::flatten]] void scan_line_avx2(simdjson::padded_string_view line, LineScan& scan) {
    if (scan_last_member_nested<avx2_masks_of, multiplied_prefix_xor, avx2_closes_stay_nested>(line, scan)) return;
    scan_blocks<avx2_masks_of, multiplied_prefix_xor, avx2_summed_top_level_closes>(line, scan);
}

void scan_line_sse2(simdjson::padded_string_view line, LineScan& scan) {
    scan_blocks<sse2_masks_of, shifted_prefix_xor, walked_top_level_closes>(line, scan);
}

using LineScanner = void (*)(simdjson::padded_string_view, LineScan&);

LineScanner scanner_of(LineScanBuild build) {
    switch (build) {
    case LineScanBuild::Avx512: return scan_line_avx512;
    case LineScanBuild::Avx2: return scan_line_avx2;
    case LineScanBuild::Sse2: break;
    }
    return scan_line_sse2;
}

LineScanner widest_scanner() {
    for (const LineScanBuild build : {LineScanBuild::Avx512, LineScanBuild::Avx2}) {
        if (line_scan_build_runs_here(build)) return scanner_of(build);
    }
    return scan_line_sse2;
}

}  // namespace

bool line_scan_build_runs_here(LineScanBuild build) {
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
                      __builtin_cpu_supports("bmi") && __builtin_cpu_supports("pclmul");
    switch (build) {
    case LineScanBuild::Avx512:
        return avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vl") &&
               __builtin_cpu_supports("avx512bitalg");
    case LineScanBuild::Avx2: return avx2;
    case LineScanBuild::Sse2: break;
    }
    return true;
}

void scan_line(simdjson::padded_string_view line, LineScan& scan) {
    static const LineScanner scanner = widest_scanner();
    scanner(line, scan);
}

void scan_line_with(LineScanBuild build, simdjson::padded_string_view line, LineScan& scan) {
    scanner_of(build)(line, scan);
}

}  // namespace stream
