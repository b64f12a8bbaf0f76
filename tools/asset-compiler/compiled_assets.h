#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/asset_table.h"

namespace asset_compiler {

struct CompiledEntry {
    std::string key;
    std::uint32_t offset = 0;
    std::uint32_t compressed_size = 0;
    std::uint32_t size = 0;
};

struct PageHashes {
    std::string key;
    std::vector<std::string> hashes;
};

// Everything the generated files carry: the table (entries in perfect-hash slot order) and the
// blob of concatenated Brotli streams.
struct CompiledAssets {
    std::uint64_t hash_key = 0;
    std::vector<shell::Displacement> displacements;
    std::vector<CompiledEntry> entries;
    std::string blob;
    std::vector<std::string> global_script_hashes;  // one per .js file, by key
    std::vector<PageHashes> page_script_hashes;     // pages with inline scripts, by key
    std::uint64_t raw_bytes = 0;
};

}  // namespace asset_compiler
