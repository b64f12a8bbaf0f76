/*
 * Keeps uploaded sounds as one file each, named by id and extension, beside an index file that
 * lists them. The map in memory is filled from the index on the first locked call that needs it
 * and is the working copy from then on; each change writes the whole index again. Public calls
 * take the lock through Holder, and load_once and persist rely on it being held. The disk and the
 * clock are reached through the seams.
 */
#include "sounds/sound_store.h"

#include "sounds/sound_name.h"
#include "storage/atomic_file.h"
#include "stream/connection_log_path.h"
#include "util/bounded_json.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>

namespace custom_sounds {
namespace {

constexpr std::string_view kIndexName = "index.json";
// Ten records are a few kilobytes; anything far bigger was not written by us.
constexpr util::JsonBounds kIndexBounds{.max_bytes = 256 * 1024, .max_depth = 4};

// The whole file when it is no longer than `max_bytes`.
std::optional<std::string> read_bounded(const std::filesystem::path& path, std::size_t max_bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    // One byte more than allowed is requested, so a file that is too long shows itself without its
    // size being asked: with a limit of 4, a read that yields 5 bytes is refused.
    text.resize(max_bytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eof and fail, which is the normal case; only bad means a
    // real read error.
    if (in.bad()) return std::nullopt;
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > max_bytes) return std::nullopt;
    text.resize(got);
    return text;
}

std::string audio_file_name(const SoundMeta& meta) { return meta.id + "." + meta.ext; }

}  // namespace

// The lock of one call; an exception leaving the call while it holds the lock poisons the store.
class SoundStore::Holder {
public:
    // Remembers how many exceptions are already in flight, so that a call made during someone
    // else's unwinding does not count as failed.
    explicit Holder(SoundStore& store) : store_(store), lock_(store.mutex_), unwinding_(std::uncaught_exceptions()) {}
    ~Holder() {
        // The destructor body runs before lock_ is released, so the flag is written under the
        // mutex. Nothing here sets it back.
        if (std::uncaught_exceptions() > unwinding_) store_.poisoned_ = true;
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

private:
    SoundStore& store_;
    std::lock_guard<std::mutex> lock_;
    int unwinding_;
};

StoreSeams default_store_seams() {
    return {
        .config_dir = [] { return stream::user_config_dir(); },
        .wall_seconds =
            [] {
                const auto since = std::chrono::system_clock::now().time_since_epoch();
                const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
                // A clock set before 1970 gives 0 instead of wrapping to a huge unsigned number.
                return seconds < 0 ? std::uint64_t{0} : static_cast<std::uint64_t>(seconds);
            },
        .write_file = storage::write_file_atomically,
    };
}

std::filesystem::path sound_folder(const std::filesystem::path& config_dir) {
    return config_dir / "kelvarin" / "custom-sounds";
}

std::string serialise_index(const SoundMap& map) {
    nlohmann::ordered_json index = nlohmann::ordered_json::object();
    // The map iterates in id order, so equal maps give the same text.
    for (const auto& [id, meta] : map) index[id] = to_json(meta);
    return index.dump();
}

SoundMap parse_index(std::string_view text) {
    SoundMap map;
    auto parsed = util::parse_bounded_json(text, kIndexBounds);
    if (!parsed || !parsed->is_object()) return map;
    for (const auto& [id, record] : parsed->items()) {
        if (map.size() == kMaxSounds) break;
        auto meta = meta_from_json(record);
        // The key must match because lookups go by key while the audio file name is built from the
        // record's own id.
        if (meta && meta->id == id) map.emplace(id, std::move(*meta));
    }
    return map;
}

SoundStore::SoundStore(StoreSeams seams) : seams_(std::move(seams)) {}

void SoundStore::load_once() {
    if (loaded_) return;
    // Set before the attempt, so a missing or unreadable index is not tried again and the store
    // carries on with an empty map.
    loaded_ = true;
    const auto config = seams_.config_dir();
    if (!config) return;
    if (auto text = read_bounded(sound_folder(*config) / kIndexName, kIndexBounds.max_bytes)) map_ = parse_index(*text);
}

// Writes the map as it stands, so callers change map_ first and hold the lock. On failure the map
// is left alone; undoing the change is up to the caller.
util::Result<util::Unit> SoundStore::persist() {
    const auto config = seams_.config_dir();
    if (!config) return util::err("no_storage_dir");
    if (!seams_.write_file(sound_folder(*config), kIndexName, serialise_index(map_))) return util::err("write_failed");
    return util::Unit{};
}

util::Result<SoundMeta> SoundStore::put(std::string_view file_name, Bytes data) {
    // The checks, the folder and the record are done before the lock is taken, since they touch no
    // shared state; other calls need not wait for them.
    if (data.empty()) return util::err("empty_file");
    if (data.size() > kMaxUploadBytes) return util::err("too_large");
    const auto sniffed = recognise_audio(data);
    if (!sniffed) return util::err("unsupported_format");
    const auto config = seams_.config_dir();
    if (!config) return util::err("no_storage_dir");
    const auto folder = sound_folder(*config);
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) return util::err("write_failed");

    SoundMeta meta{
        .id = content_id(sniffed->audio),
        .name = display_name(file_name, sniffed->format.ext),
        .ext = std::string(sniffed->format.ext),
        .mime = std::string(sniffed->format.mime),
        .bytes = sniffed->audio.size(),
        .added_at = seams_.wall_seconds(),
    };

    Holder hold(*this);
    if (poisoned_) return util::err("lock_poisoned");
    load_once();
    const auto existing = map_.find(meta.id);
    // A copy, because insert_or_assign below overwrites the entry that `existing` points to.
    const std::optional<SoundMeta> earlier =
        existing == map_.end() ? std::nullopt : std::optional<SoundMeta>(existing->second);
    // Replacing an entry does not add one, so it is still allowed when all ten places are taken.
    if (!earlier && map_.size() >= kMaxSounds) return util::err("too_many");
    const std::string_view audio(reinterpret_cast<const char*>(sniffed->audio.data()), sniffed->audio.size());
    // The audio goes first: if this fails, neither the map nor the index mentions a sound without
    // a file.
    if (!seams_.write_file(folder, audio_file_name(meta), audio)) return util::err("write_failed");
    map_.insert_or_assign(meta.id, meta);
    if (auto written = persist(); !written) {
        // The earlier entry keeps its file (same content) and comes back as it was.
        if (earlier) {
            map_.insert_or_assign(meta.id, *earlier);
        } else {
            map_.erase(meta.id);
            // The file belongs to a sound that was not listed before, so it goes with the entry.
            // The outcome is not checked; the index error is what the caller gets.
            std::filesystem::remove(folder / audio_file_name(meta), failed);
        }
        return util::err(written.error());
    }
    return meta;
}

std::vector<SoundMeta> SoundStore::list() {
    Holder hold(*this);
    load_once();
    std::vector<SoundMeta> sounds;
    sounds.reserve(map_.size());
    for (const auto& [id, meta] : map_) sounds.push_back(meta);
    std::sort(sounds.begin(), sounds.end(), [](const SoundMeta& a, const SoundMeta& b) {
        // The id breaks ties, since times are whole seconds and two uploads can share one.
        return a.added_at != b.added_at ? a.added_at < b.added_at : a.id < b.id;
    });
    return sounds;
}

util::Result<util::Unit> SoundStore::remove(std::string_view id) {
    if (!is_valid_id(id)) return util::err("bad_id");
    Holder hold(*this);
    if (poisoned_) return util::err("lock_poisoned");
    load_once();
    const auto found = map_.find(id);
    // An unknown id counts as already removed and leaves the index file untouched.
    if (found == map_.end()) return util::Unit{};
    // Copied because erasing the entry ends `found`, and the extension is still needed for the
    // file name.
    const SoundMeta removed = found->second;
    map_.erase(found);
    if (const auto config = seams_.config_dir()) {
        std::error_code ignored;
        std::filesystem::remove(sound_folder(*config) / audio_file_name(removed), ignored);
    }
    return persist();
}

std::optional<StoredSound> SoundStore::read(std::string_view id) {
    if (!is_valid_id(id)) return std::nullopt;
    Holder hold(*this);
    load_once();
    const auto found = map_.find(id);
    if (found == map_.end()) return std::nullopt;
    const auto config = seams_.config_dir();
    if (!config) return std::nullopt;
    // Bounded by the upload limit, so a file that has grown past it on disk is treated as not
    // there.
    auto bytes = read_bounded(sound_folder(*config) / audio_file_name(found->second), kMaxUploadBytes);
    if (!bytes) return std::nullopt;
    return StoredSound{found->second.mime, std::move(*bytes)};
}

SoundStore& INDEX() {
    // Initialisation of a local static is thread-safe, so first calls that arrive together still
    // make one store.
    static SoundStore store(default_store_seams());
    return store;
}

}  // namespace custom_sounds
