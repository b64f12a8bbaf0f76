#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace shell {

// One embedded file: its key ("/index.html", "/assets/0f3a9c1e.js") and where its Brotli stream
// lies in the blob.
struct AssetEntry {
    std::string_view key;
    std::uint32_t offset;
    std::uint32_t compressed_size;
    std::uint32_t size;
};

// The displacement pair of one perfect-hash bucket (see asset_hash.h).
struct Displacement {
    std::uint32_t d1;
    std::uint32_t d2;
};

// CSP source expressions ('sha256-...') of one page's inline scripts.
struct PageScriptHashes {
    std::string_view key;
    std::span<const std::string_view> hashes;
};

// The table asset-compiler generates from the web build. Each entry sits at its perfect-hash
// slot, so a lookup is one hash and one key compare.
struct AssetTableData {
    std::uint64_t hash_key;
    std::span<const Displacement> displacements;
    std::span<const AssetEntry> entries;
    const unsigned char* blob;
    std::span<const std::string_view> global_script_hashes;
    std::span<const PageScriptHashes> page_script_hashes;
};

// Defined by the generated source that is linked into the executable.
const AssetTableData& embedded_asset_table();

}  // namespace shell
