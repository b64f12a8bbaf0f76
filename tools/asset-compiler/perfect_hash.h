#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shell/asset_table.h"
#include "util/result.h"

namespace asset_compiler {

// A minimal perfect hash over a set of keys, in the layout of shell::AssetTableData.
struct PerfectHash {
    std::uint64_t hash_key = 0;
    std::vector<shell::Displacement> displacements;  // one per bucket
    std::vector<std::size_t> key_at_slot;            // slot -> index into the input keys
};

// Hash and displace: keys fall into ceil(n / 5) buckets; the largest buckets are placed first,
// each with the first (d1, d2) that puts all its keys on free slots. When a hash key leaves some
// bucket unplaceable, the next one is tried. Keys must be distinct.
util::Result<PerfectHash> build_perfect_hash(std::span<const std::string> keys);

}  // namespace asset_compiler
