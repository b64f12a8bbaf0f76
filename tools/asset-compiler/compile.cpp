/*
 * Turns a web build folder into the data for an embedded asset table. Files are handled in key
 * order: each is read, its scripts are hashed, and its compressed bytes are appended to one blob
 * with an entry recording where they lie. A perfect hash over the keys then decides the final
 * order of the entries. The first error stops the whole run.
 */
#include "compile.h"

#include <limits>
#include <utility>

#include "brotli_compress.h"
#include "dist_files.h"
#include "file_io.h"
#include "html_scripts.h"
#include "perfect_hash.h"
#include "script_hash.h"

namespace asset_compiler {
namespace {

// Offsets and sizes are stored in 32 bits, so this is the largest value an entry can hold.
constexpr std::uint64_t kMaxBlobSize = std::numeric_limits<std::uint32_t>::max();

util::Result<std::vector<std::string>> page_hashes(const std::string& key, std::string_view html) {
    auto scripts = inline_scripts(html);
    // The scanner's errors give an offset but no file, so the key is put in front.
    if (!scripts) return util::err(key + ": " + scripts.error());
    std::vector<std::string> hashes;
    // The scripts are views into `html`, which must outlive this loop. Hashes keep the order of
    // the scripts in the page.
    for (std::string_view script : *scripts) {
        auto hash = inline_script_hash(script);
        if (!hash) return util::err(hash.error());
        hashes.push_back(std::move(*hash));
    }
    return hashes;
}

// Adds one file's hashes, its compressed bytes to the blob and its entry (in key order).
util::Result<util::Unit> add_file(const DistFile& file, CompiledAssets& assets) {
    auto bytes = read_file(file.path);
    if (!bytes) return util::err(bytes.error());
    if (file.key.ends_with(".js")) {
        auto hash = script_hash(*bytes);
        if (!hash) return util::err(hash.error());
        assets.global_script_hashes.push_back(std::move(*hash));
    }
    if (file.key.ends_with(".html")) {
        auto hashes = page_hashes(file.key, *bytes);
        if (!hashes) return util::err(hashes.error());
        // A page without inline scripts gets no record at all, rather than an empty one.
        if (!hashes->empty()) assets.page_script_hashes.push_back({file.key, std::move(*hashes)});
    }
    auto compressed = compress_asset(file.key, *bytes);
    if (!compressed) return util::err(compressed.error());
    // Must come before the casts below, which would silently drop the high bits. Bounding the
    // blob's new end also bounds the entry's offset and compressed size; the raw size needs its
    // own test.
    if (assets.blob.size() + compressed->size() > kMaxBlobSize || bytes->size() > kMaxBlobSize)
        return util::err("web build output is too large to embed (over 4 GiB), at " + file.key);
    // The offset is the blob's length before this file is appended, so the entry has to be made
    // first. With 100 bytes in the blob and a 40-byte stream, the entry gets offset 100 and the
    // next file starts at 140.
    assets.entries.push_back({file.key, static_cast<std::uint32_t>(assets.blob.size()),
                              static_cast<std::uint32_t>(compressed->size()), static_cast<std::uint32_t>(bytes->size())});
    assets.blob += *compressed;
    assets.raw_bytes += bytes->size();
    return util::Unit{};
}

}  // namespace

util::Result<CompiledAssets> compile_dist(const std::filesystem::path& dist) {
    auto files = list_dist_files(dist);
    if (!files) return util::err(files.error());
    CompiledAssets assets;
    for (const DistFile& file : *files) {
        auto added = add_file(file, assets);
        if (!added) return util::err(added.error());
    }
    std::vector<std::string> keys;
    // Keys are listed in entry order, so an index returned by the hash builder is also an index
    // into assets.entries.
    for (const CompiledEntry& entry : assets.entries) keys.push_back(entry.key);
    auto hash = build_perfect_hash(keys);
    if (!hash) return util::err(hash.error());
    std::vector<CompiledEntry> by_slot;
    by_slot.reserve(assets.entries.size());
    // Puts the entries in slot order: if key_at_slot is {2, 0, 1}, slot 0 receives the third file.
    // The blob stays as it is, since each entry carries its own offset. The script hashes also
    // keep their key order.
    for (std::size_t key : hash->key_at_slot) by_slot.push_back(assets.entries[key]);
    assets.entries = std::move(by_slot);
    assets.hash_key = hash->hash_key;
    assets.displacements = std::move(hash->displacements);
    return assets;
}

}  // namespace asset_compiler
