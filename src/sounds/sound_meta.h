#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace custom_sounds {

// One stored user sound.
struct SoundMeta {
    std::string id;
    std::string name;
    std::string ext;
    std::string mime;
    std::uint64_t bytes = 0;
    std::uint64_t added_at = 0;
    bool operator==(const SoundMeta&) const = default;
};

using SoundMap = std::map<std::string, SoundMeta, std::less<>>;

inline constexpr std::size_t kMaxNameChars = 48;

// True for exactly 16 lower-case hexadecimal digits.
bool is_valid_id(std::string_view text);

// The MIME type stored with an extension; none for an extension the store does not keep.
std::optional<std::string_view> mime_for_ext(std::string_view ext);

// The record with its keys in the order id, name, ext, mime, bytes, added_at.
nlohmann::ordered_json to_json(const SoundMeta& meta);

// A record read back from the index: every key present once with its type, a valid id, a
// known ext with its own MIME type and a name within the limit; none otherwise.
std::optional<SoundMeta> meta_from_json(const nlohmann::json& value);

}  // namespace custom_sounds
