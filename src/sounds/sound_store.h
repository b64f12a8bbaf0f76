#pragma once

#include "sounds/sound_format.h"
#include "sounds/sound_meta.h"
#include "util/result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace custom_sounds {

inline constexpr std::size_t kMaxSounds = 10;
inline constexpr std::size_t kMaxUploadBytes = 524288;

// What the store reaches of the machine; tests replace each.
struct StoreSeams {
    std::function<std::optional<std::filesystem::path>()> config_dir;
    std::function<std::uint64_t()> wall_seconds;
    // Replaces `folder`/`name` in one step (temporary file, flush, rename, flush of the folder).
    std::function<util::Result<util::Unit>(const std::filesystem::path& folder, std::string_view name,
                                           std::string_view bytes)>
        write_file;
};
StoreSeams default_store_seams();

// "<config>/kelvarin/custom-sounds".
std::filesystem::path sound_folder(const std::filesystem::path& config_dir);

// The index text: an object of id to record.
std::string serialise_index(const SoundMap& map);
// Reads an index text; records that are not valid, or whose key is not their id, are left
// out one by one, and at most `kMaxSounds` are kept. Anything but an object gives an empty map.
SoundMap parse_index(std::string_view text);

struct StoredSound {
    std::string mime;
    std::string bytes;
};

// The user's sounds: their files in the sound folder and the index of them. Every call takes
// the one lock alone; a call that fails while holding it (an exception) marks the store
// poisoned, and a put or delete then answers "lock_poisoned".
class SoundStore {
public:
    explicit SoundStore(StoreSeams seams);

    util::Result<SoundMeta> put(std::string_view file_name, Bytes data);
    // Oldest first; equal times by id.
    std::vector<SoundMeta> list();
    util::Result<util::Unit> remove(std::string_view id);
    // The stored file of a listed sound, read under the lock; none when it is not there.
    std::optional<StoredSound> read(std::string_view id);

private:
    class Holder;
    void load_once();
    util::Result<util::Unit> persist();

    StoreSeams seams_;
    std::mutex mutex_;
    bool loaded_ = false;
    bool poisoned_ = false;
    SoundMap map_;
};

// The process-wide store on the user's configuration folder, made on first use.
SoundStore& INDEX();

}  // namespace custom_sounds
