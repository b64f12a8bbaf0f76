#pragma once

#include "storage/kv_format.h"
#include "util/result.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

inline constexpr std::string_view kStoreFileName = "shared-kv.json";

// The durable key-value map every window shares. Loaded from its folder on first use and never
// read again; every change rewrites the whole file while the lock is held, so each file on disk
// is one consistent state of the map. A failed write leaves the change in memory.
class SharedKv {
public:
    // `folder` holds the store file; without one the store lives in memory only.
    explicit SharedKv(std::optional<std::filesystem::path> folder);
    SharedKv(const SharedKv&) = delete;
    SharedKv& operator=(const SharedKv&) = delete;

    // The stored value, or null when the key is absent.
    nlohmann::json get(const std::string& key);
    // Stores the value and rewrites the file, also when the value is unchanged. The result is
    // the file write's.
    util::Result<util::Unit> set(const std::string& key, nlohmann::json value);
    // Removes the keys; the file is rewritten once when at least one of them was there.
    util::Result<util::Unit> remove(const std::vector<std::string>& keys);

    // Forgets the map and points the store at `folder`; the next use loads from there, as a
    // new process would.
    void reopen(std::optional<std::filesystem::path> folder);

private:
    void load_locked();
    util::Result<util::Unit> persist_shared_kv();

    std::mutex mutex_;
    std::optional<std::filesystem::path> folder_;
    bool loaded_ = false;
    bool keep_file_ = false;
    KvMap map_;
};

// "kelvarin" in the user's configuration directory; none without one.
std::optional<std::filesystem::path> user_store_folder();

// The process's store, over `user_store_folder()`.
SharedKv& shared_kv();

}  // namespace storage
