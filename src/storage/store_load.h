#pragma once

#include "storage/kv_format.h"

#include <filesystem>

namespace storage {

struct LoadedStore {
    KvMap map;
    // The file exists but could not be read: writing over it could destroy entries that are
    // still there, so the store must leave it alone.
    bool keep_file = false;
};

// The entries of the store file. A missing or corrupt file gives no entries; an unreadable one
// gives none and `keep_file`.
LoadedStore load_store(const std::filesystem::path& file);

}  // namespace storage
