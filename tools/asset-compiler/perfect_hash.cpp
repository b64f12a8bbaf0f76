/*
 * Searches for a hash key and per-bucket displacements that send n distinct keys to n slots, one
 * key to each. build_perfect_hash checks the input and steps through the hash keys; try_hash_key
 * makes one complete attempt with fresh state, so nothing carries over from a failed one. Within
 * an attempt the buckets are placed one after another, and the `taken` map records the slots that
 * earlier buckets hold.
 */
#include "perfect_hash.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

#include "shell/asset_hash.h"

namespace asset_compiler {
namespace {

constexpr std::uint64_t kFirstHashKey = 0x6b656c766172696eull;
// The step is odd, so repeated addition modulo 2^64 does not return to an earlier key, and
// unsigned wrap-around is well defined.
constexpr std::uint64_t kHashKeyStep = 0x9e3779b97f4a7c15ull;
constexpr int kMaxAttempts = 1000;
// Keeps f1 + d1 * f2 + d2 inside 64 bits (d1, d2 < n).
constexpr std::size_t kMaxKeys = std::size_t{1} << 31;

// The index keeps the bucket's original number, which sorting by size would otherwise lose;
// displacements are stored under it.
struct Bucket {
    std::size_t index = 0;
    std::vector<std::size_t> keys;
};

// Keys that agree on f1 and f2 modulo n land together under every displacement.
bool separable(const Bucket& bucket, const std::vector<shell::AssetHashParts>& parts, std::size_t n) {
    // Compares every pair, so that a hopeless bucket is dropped before place tries all n * n
    // displacements. With n = 10, f1 values 13 and 23 and f2 values 4 and 14 reduce to 3 and 4 for
    // both keys, so the answer is false.
    for (std::size_t a = 0; a < bucket.keys.size(); ++a) {
        for (std::size_t b = a + 1; b < bucket.keys.size(); ++b) {
            const shell::AssetHashParts& x = parts[bucket.keys[a]];
            const shell::AssetHashParts& y = parts[bucket.keys[b]];
            if (x.f1 % n == y.f1 % n && x.f2 % n == y.f2 % n) return false;
        }
    }
    return true;
}

// The first displacement that puts every key of the bucket on a distinct free slot.
std::optional<shell::Displacement> place(const Bucket& bucket, const std::vector<shell::AssetHashParts>& parts,
                                         std::vector<bool>& taken, std::vector<std::size_t>& slots) {
    const std::size_t n = taken.size();
    for (std::uint32_t d1 = 0; d1 < n; ++d1) {
        for (std::uint32_t d2 = 0; d2 < n; ++d2) {
            slots.clear();
            for (std::size_t key : bucket.keys) {
                const std::size_t slot = shell::asset_slot(parts[key], d1, d2, n);
                // `taken` is updated only once the whole bucket fits, so clashes inside the bucket
                // have to be looked for in `slots`. Leaving early makes `slots` shorter than the
                // bucket, which the size check below reads as failure.
                if (taken[slot] || std::find(slots.begin(), slots.end(), slot) != slots.end()) break;
                slots.push_back(slot);
            }
            if (slots.size() != bucket.keys.size()) continue;
            for (std::size_t slot : slots) taken[slot] = true;
            return shell::Displacement{d1, d2};
        }
    }
    return std::nullopt;
}

std::optional<PerfectHash> try_hash_key(std::uint64_t hash_key, std::span<const std::string> keys) {
    const std::size_t n = keys.size();
    std::vector<shell::AssetHashParts> parts;
    parts.reserve(n);
    for (const std::string& key : keys) parts.push_back(shell::split_asset_hash(shell::hash64(hash_key, key)));

    std::vector<Bucket> buckets(shell::asset_bucket_count(n));
    for (std::size_t b = 0; b < buckets.size(); ++b) buckets[b].index = b;
    for (std::size_t key = 0; key < n; ++key) buckets[shell::asset_bucket(parts[key], buckets.size())].keys.push_back(key);
    // Large buckets need many free slots at once, so they go first while the table is still empty.
    // The stable sort keeps buckets of equal size in index order, which keeps the result
    // repeatable.
    std::stable_sort(buckets.begin(), buckets.end(),
                     [](const Bucket& a, const Bucket& b) { return a.keys.size() > b.keys.size(); });

    PerfectHash hash{hash_key, std::vector<shell::Displacement>(buckets.size(), {0, 0}), std::vector<std::size_t>(n)};
    std::vector<bool> taken(n, false);
    std::vector<std::size_t> slots;
    for (const Bucket& bucket : buckets) {
        // The buckets are sorted by size, so the rest are empty too and keep the displacement {0,
        // 0}.
        if (bucket.keys.empty()) break;
        if (!separable(bucket, parts, n)) return std::nullopt;
        const std::optional<shell::Displacement> displacement = place(bucket, parts, taken, slots);
        if (!displacement) return std::nullopt;
        hash.displacements[bucket.index] = *displacement;
        // On success place leaves slots[i] as the slot of bucket.keys[i], so the two lists are
        // walked in step.
        for (std::size_t i = 0; i < slots.size(); ++i) hash.key_at_slot[slots[i]] = bucket.keys[i];
    }
    return hash;
}

}  // namespace

util::Result<PerfectHash> build_perfect_hash(std::span<const std::string> keys) {
    if (keys.size() >= kMaxKeys) return util::err("too many keys for the asset table: " + std::to_string(keys.size()));
    std::unordered_set<std::string_view> seen;
    for (const std::string& key : keys) {
        // Equal keys hash alike under every hash key, so a duplicate would use up all attempts
        // before failing. The views in `seen` point into `keys`, which stays unchanged here.
        if (!seen.insert(key).second) return util::err("duplicate asset key: " + key);
    }
    std::uint64_t hash_key = kFirstHashKey;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt, hash_key += kHashKeyStep) {
        if (std::optional<PerfectHash> hash = try_hash_key(hash_key, keys)) return std::move(*hash);
    }
    return util::err("no perfect hash found for " + std::to_string(keys.size()) + " keys after " +
                     std::to_string(kMaxAttempts) + " hash keys");
}

}  // namespace asset_compiler
