#pragma once

// The perfect hash shared by asset-compiler (which searches the displacements) and the run time
// (which looks keys up). Both sides must compute exactly the same values, so everything lives here.
//
// A key hashes to h = hash64(hash_key, key), split into three 32-bit values:
//   g  = h >> 32               selects the bucket: g % bucket_count
//   f1 = h & 0xffffffff
//   f2 = low and high halves of the 128-bit product h * kMix3, folded by xor, truncated to 32 bits
// The key's slot is (f1 + d1 * f2 + d2) % n with its bucket's displacement pair. The builder keeps
// d1, d2 < n < 2^31, so the sum never wraps in 64 bits.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shell {

// Keys per bucket the builder aims for: a table of n keys has ceil(n / 5) displacement pairs.
inline constexpr std::size_t kAssetBucketSize = 5;

namespace detail {

inline constexpr std::uint64_t kMix0 = 0x9e3779b97f4a7c15ull;
inline constexpr std::uint64_t kMix1 = 0xc2b2ae3d27d4eb4full;
inline constexpr std::uint64_t kMix2 = 0x165667b19e3779f9ull;
inline constexpr std::uint64_t kMix3 = 0xd6e8feb86659fd93ull;

__extension__ typedef unsigned __int128 Wide;

// Full 64x64 multiply with both halves folded together: every input bit reaches the result.
constexpr std::uint64_t fold_multiply(std::uint64_t a, std::uint64_t b) noexcept {
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

constexpr std::uint64_t byte_at(std::string_view bytes, std::size_t at) noexcept {
    return static_cast<unsigned char>(bytes[at]);
}

// Little-endian on every host, so the build machine and the target agree. Written out so the
// compiler turns it into one load.
constexpr std::uint64_t read_word(std::string_view bytes, std::size_t at) noexcept {
    return byte_at(bytes, at) | byte_at(bytes, at + 1) << 8 | byte_at(bytes, at + 2) << 16 |
           byte_at(bytes, at + 3) << 24 | byte_at(bytes, at + 4) << 32 | byte_at(bytes, at + 5) << 40 |
           byte_at(bytes, at + 6) << 48 | byte_at(bytes, at + 7) << 56;
}

constexpr std::uint64_t read_tail(std::string_view bytes, std::size_t at) noexcept {
    std::uint64_t word = 0;
    for (std::size_t i = at; i < bytes.size(); ++i) word |= byte_at(bytes, i) << (8 * (i - at));
    return word;
}

}  // namespace detail

constexpr std::uint64_t hash64(std::uint64_t seed, std::string_view bytes) noexcept {
    using namespace detail;
    const std::size_t size = bytes.size();
    std::uint64_t state = fold_multiply(seed ^ kMix0, size ^ kMix1);
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) state = fold_multiply(read_word(bytes, at) ^ kMix2, state ^ kMix3);
    state = fold_multiply(read_tail(bytes, at) ^ kMix1, state ^ kMix2);
    return fold_multiply(state ^ kMix3, kMix0);
}

struct AssetHashParts {
    std::uint32_t g;
    std::uint32_t f1;
    std::uint32_t f2;
};

constexpr AssetHashParts split_asset_hash(std::uint64_t h) noexcept {
    return {static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(h),
            static_cast<std::uint32_t>(detail::fold_multiply(h, detail::kMix3))};
}

constexpr std::size_t asset_bucket_count(std::size_t key_count) noexcept {
    return (key_count + kAssetBucketSize - 1) / kAssetBucketSize;
}

constexpr std::size_t asset_bucket(const AssetHashParts& parts, std::size_t bucket_count) noexcept {
    return parts.g % bucket_count;
}

constexpr std::size_t asset_slot(const AssetHashParts& parts, std::uint32_t d1, std::uint32_t d2,
                                 std::size_t key_count) noexcept {
    return (std::uint64_t{parts.f1} + std::uint64_t{d1} * parts.f2 + d2) % key_count;
}

}  // namespace shell
