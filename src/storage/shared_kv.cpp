/*
 * Holds a key-value map in memory and mirrors it to one file. Each access locks, loads the file if
 * that has not happened yet, and then works on the map; changes go on to persist_shared_kv, which
 * decides whether the file may be written.
 */
#include "storage/shared_kv.h"

#include "storage/atomic_file.h"
#include "storage/store_load.h"
#include "stream/connection_log_path.h"

namespace storage {

SharedKv::SharedKv(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}

nlohmann::json SharedKv::get(const std::string& key) {
    std::lock_guard lock(mutex_);
    load_locked();
    const auto found = map_.find(key);
    // Returns a copy, so the caller holds nothing inside the map once the lock is released.
    return found == map_.end() ? nlohmann::json(nullptr) : found->second;
}

util::Result<util::Unit> SharedKv::set(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    load_locked();
    map_.insert_or_assign(key, std::move(value));
    return persist_shared_kv();
}

util::Result<util::Unit> SharedKv::remove(const std::vector<std::string>& keys) {
    std::lock_guard lock(mutex_);
    load_locked();
    bool removed = false;
    // The erase stands on the left of the || so that it runs for every key; the other way round,
    // the first hit would skip the rest.
    for (const auto& key : keys) removed = map_.erase(key) > 0 || removed;
    if (!removed) return util::Unit{};
    return persist_shared_kv();
}

void SharedKv::reopen(std::optional<std::filesystem::path> folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    loaded_ = false;
    keep_file_ = false;
    map_.clear();
}

void SharedKv::load_locked() {
    if (loaded_) return;
    // Marked before the attempt, so a failed load is not repeated until reopen.
    loaded_ = true;
    if (!folder_) return;
    auto loaded = load_store(*folder_ / kStoreFileName);
    map_ = std::move(loaded.map);
    keep_file_ = loaded.keep_file;
}

util::Result<util::Unit> SharedKv::persist_shared_kv() {
    // Without a folder there is nothing to write, and that counts as success.
    if (!folder_) return util::Unit{};
    // Refuses the write for as long as this load stands, while the map in memory keeps taking
    // changes.
    if (keep_file_) {
        return util::err(std::string(kStoreFileName) + " could not be read at start; it is kept as it is");
    }
    return write_file_atomically(*folder_, kStoreFileName, serialise_store(map_));
}

std::optional<std::filesystem::path> user_store_folder() {
    auto config = stream::user_config_dir();
    if (!config) return std::nullopt;
    return *config / "kelvarin";
}

SharedKv& shared_kv() {
    // Never destroyed: commands may still run on the async workers while the process exits.
    static SharedKv* const store = new SharedKv(user_store_folder());
    return *store;
}

}  // namespace storage
