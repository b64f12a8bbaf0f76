/*
 * Tests the perfect hash built at compile time together with the run-time lookup that reads it.
 * The builder picks a hash key, one displacement per bucket and a slot for each key; the helper
 * lays out entries in slot order and looks every key up through shell::Assets. Both sides must use
 * the same hash function and bucket count, so a change on one side alone shows up as keys not
 * found. The hash function also gets a bit-mixing test of its own.
 */
#include "perfect_hash.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <random>
#include <set>

#include "shell/asset_hash.h"
#include "shell/assets.h"

namespace {

// A fixed seed gives the same keys on every run. Lengths run from 0 to 47 and any byte may occur,
// NUL included; the set drops repeats, so the loop goes on until count distinct keys exist.
std::vector<std::string> random_keys(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::set<std::string> keys;
    while (keys.size() < count) {
        std::string key(random() % 48, '\0');
        for (char& c : key) c = static_cast<char>(random());
        keys.insert(std::move(key));
    }
    return {keys.begin(), keys.end()};
}

// Keys shaped like the web build's, differing in a few characters only.
std::vector<std::string> asset_shaped_keys(std::size_t count) {
    std::vector<std::string> keys;
    const char* extensions[] = {"js", "css", "svg", "woff2"};
    for (std::size_t i = 0; i < count; ++i) {
        char key[40];
        // Multiplying by 0x10001 repeats the number in both halves of the name: 3 gives
        // /assets/00030003.woff2. Keys stay distinct, and eight digits suffice, while i is below
        // 0x10000.
        std::snprintf(key, sizeof key, "/assets/%08zx.%s", i * 0x10001, extensions[i % 4]);
        keys.emplace_back(key);
    }
    return keys;
}

// Looks every key up through the run time, over a table laid out from the build.
void expect_every_key_found(const std::vector<std::string>& keys) {
    const auto hash = asset_compiler::build_perfect_hash(keys);
    ASSERT_TRUE(hash.ok()) << hash.error();
    ASSERT_EQ(hash->displacements.size(), shell::asset_bucket_count(keys.size()));
    // As many slots as keys means the table has no gaps.
    ASSERT_EQ(hash->key_at_slot.size(), keys.size());
    std::vector<shell::AssetEntry> entries;
    // Entry i must be the key assigned to slot i. Offsets and sizes can be zero and the blob null,
    // because only find() is called and nothing is decoded.
    for (std::size_t key : hash->key_at_slot) entries.push_back({keys.at(key), 0, 0, 0});
    const shell::Assets assets({hash->hash_key, hash->displacements, entries, nullptr, {}, {}});
    const std::set<std::string_view> known(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        const shell::AssetEntry* entry = assets.find(key);
        ASSERT_NE(entry, nullptr) << "key #" << (&key - keys.data());
        ASSERT_EQ(entry->key, key);
        // No slot is empty, so an unknown key can land on a real entry and only a comparison of
        // the keys rejects it. Short random keys may have a half that is itself in the table, such
        // as the empty key, hence the check against the known ones.
        for (const std::string& miss : {key + "x", key.substr(0, key.size() / 2)}) {
            if (!known.contains(miss)) {
                ASSERT_EQ(assets.find(miss), nullptr);
            }
        }
    }
}

TEST(PerfectHash, FindsEveryOneOfThousandsOfRandomKeys) { expect_every_key_found(random_keys(4000, 7)); }

TEST(PerfectHash, FindsEveryOneOfThousandsOfSimilarKeys) { expect_every_key_found(asset_shaped_keys(3000)); }

TEST(PerfectHash, FindsEveryKeyOfSmallTables) {
    // Tables this small have few slots to choose from, and a single key is the smallest case. The
    // count doubles as the seed, so each size gets its own keys.
    for (std::size_t count = 1; count <= 24; ++count) {
        SCOPED_TRACE(count);
        expect_every_key_found(random_keys(count, count));
    }
}

TEST(PerfectHash, RejectsDuplicateKeys) {
    // Equal keys hash alike under every hash key, so no search could separate them and the builder
    // has to report the repeat.
    const std::vector<std::string> keys = {"/index.html", "/icon.svg", "/index.html"};
    const auto hash = asset_compiler::build_perfect_hash(keys);
    ASSERT_FALSE(hash.ok());
    EXPECT_EQ(hash.error(), "duplicate asset key: /index.html");
}

// Flipping any one input bit flips about half of the output bits; a byte the hash skipped or
// mixed weakly (the tail, a word boundary, the seed) shows up here.
TEST(Hash64, EveryInputBitFlipsAboutHalfTheOutput) {
    std::mt19937_64 random(11);
    // Lengths 0 to 40 cover every remainder of an eight-byte word several times over.
    for (std::size_t size = 0; size <= 40; ++size) {
        std::string key(size, '\0');
        for (char& c : key) c = static_cast<char>(random());
        const std::uint64_t seed = random();
        const std::uint64_t base = shell::hash64(seed, key);
        int flipped = 0;
        int flips = 0;
        for (std::size_t bit = 0; bit < size * 8; ++bit, ++flips) {
            std::string changed = key;
            // Bit 10, for example, is bit 2 of byte 1.
            changed[bit / 8] = static_cast<char>(changed[bit / 8] ^ (1 << (bit % 8)));
            const int distance = std::popcount(base ^ shell::hash64(seed, changed));
            ASSERT_GE(distance, 8) << "size " << size << " bit " << bit;
            flipped += distance;
        }
        // The seed has 64 bits to flip at any size, so flips is above zero even for the empty key
        // and the division below is defined.
        for (int bit = 0; bit < 64; ++bit, ++flips) {
            const int distance = std::popcount(base ^ shell::hash64(seed ^ (std::uint64_t{1} << bit), key));
            ASSERT_GE(distance, 8) << "size " << size << " seed bit " << bit;
            flipped += distance;
        }
        // Good mixing changes 32 of 64 output bits on average. The mean may stray by 3 from that,
        // while a single flip only has to change 8, since individual results scatter much more.
        const double mean = static_cast<double>(flipped) / flips;
        EXPECT_GT(mean, 29.0) << "size " << size;
        EXPECT_LT(mean, 35.0) << "size " << size;
    }
    static_assert(shell::hash64(1, "/index.html") != shell::hash64(2, "/index.html"), "usable at compile time");
}

}  // namespace
