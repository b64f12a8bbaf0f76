/*
 * Looks up and unpacks the embedded files. A key is hashed to the one slot it could occupy, and
 * reading decompresses that entry into a new string on each call. The table struct is copied, but
 * its spans and blob pointer still refer to the caller's data, which must outlive this object and
 * the views it returns.
 */
#include "shell/assets.h"

#include <algorithm>

#include <brotli/decode.h>

#include "shell/asset_hash.h"

namespace shell {

Assets::Assets(const AssetTableData& table) : table_(table) {}

const AssetEntry* Assets::find(std::string_view key) const noexcept {
    // Either size being 0 would make the modulo below divide by zero.
    if (table_.entries.empty() || table_.displacements.empty()) return nullptr;
    const AssetHashParts parts = split_asset_hash(hash64(table_.hash_key, key));
    const Displacement& displacement = table_.displacements[asset_bucket(parts, table_.displacements.size())];
    // With 12 entries and 3 displacement pairs, g = 7 picks pair 7 % 3 = 1. If that pair is (2,
    // 5), f1 = 10 and f2 = 4 give slot (10 + 2 * 4 + 5) % 12 = 11.
    const AssetEntry& entry = table_.entries[asset_slot(parts, displacement.d1, displacement.d2, table_.entries.size())];
    // An unknown key also lands on some slot, so only this compare tells whether it is embedded.
    return entry.key == key ? &entry : nullptr;
}

util::Result<std::string> Assets::read(std::string_view key) const {
    const AssetEntry* entry = find(key);
    if (entry == nullptr) return util::err("asset not found: " + std::string(key));
    std::string bytes(entry->size, '\0');
    // Holds the buffer's capacity going in and the number of bytes written coming out.
    std::size_t decoded_size = bytes.size();
    const BrotliDecoderResult result =
        BrotliDecoderDecompress(entry->compressed_size, table_.blob + entry->offset, &decoded_size,
                                reinterpret_cast<std::uint8_t*>(bytes.data()));
    if (result != BROTLI_DECODER_RESULT_SUCCESS)
        return util::err("asset " + std::string(key) + " is not a valid Brotli stream of " +
                         std::to_string(entry->size) + " bytes");
    // A stream shorter than recorded decodes without error, so its length is checked separately.
    if (decoded_size != entry->size)
        return util::err("asset " + std::string(key) + " decoded to " + std::to_string(decoded_size) +
                         " bytes, expected " + std::to_string(entry->size));
    return bytes;
}

std::vector<std::string_view> Assets::keys() const {
    std::vector<std::string_view> keys;
    keys.reserve(table_.entries.size());
    for (const AssetEntry& entry : table_.entries) keys.push_back(entry.key);
    // The entries lie in hash order, which means nothing to a reader.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string_view> Assets::script_hashes(std::string_view key) const {
    std::vector<std::string_view> hashes(table_.global_script_hashes.begin(), table_.global_script_hashes.end());
    for (const PageScriptHashes& page : table_.page_script_hashes) {
        // A key with no entry here still gets the global hashes.
        if (page.key == key) hashes.insert(hashes.end(), page.hashes.begin(), page.hashes.end());
    }
    return hashes;
}

std::string asset_key_for_path(std::string_view request_path) {
    // The query goes before the slashes do: "market/?x=1" becomes "market/", then "market", and
    // ends as "/market".
    std::string_view path = request_path.substr(0, request_path.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path.empty()) return "/index.html";
    std::string key;
    key.reserve(path.size() + 1);
    if (path.front() != '/') key.push_back('/');
    key.append(path);
    return key;
}

}  // namespace shell
