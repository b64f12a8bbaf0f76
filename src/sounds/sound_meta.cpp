/*
 * Converts sound records to and from the JSON of the index and holds the rules a stored record
 * must meet. Writing a record checks nothing, while reading one back checks the fields with
 * is_valid_id and mime_for_ext and yields either a complete record or nothing.
 */
#include "sounds/sound_meta.h"

#include "core/utf8_text.h"

#include <array>
#include <utility>

namespace custom_sounds {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kFormats{{
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"flac", "audio/flac"},
    {"m4a", "audio/mp4"},
}};

}  // namespace

bool is_valid_id(std::string_view text) {
    if (text.size() != 16) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::optional<std::string_view> mime_for_ext(std::string_view ext) {
    for (const auto& [known_ext, mime] : kFormats) {
        if (known_ext == ext) return mime;
    }
    return std::nullopt;
}

nlohmann::ordered_json to_json(const SoundMeta& meta) {
    // The ordered type keeps the keys as inserted; the default json type would sort them.
    nlohmann::ordered_json out;
    out["id"] = meta.id;
    out["name"] = meta.name;
    out["ext"] = meta.ext;
    out["mime"] = meta.mime;
    out["bytes"] = meta.bytes;
    out["added_at"] = meta.added_at;
    return out;
}

std::optional<SoundMeta> meta_from_json(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto text = [&](const char* key) -> const std::string* {
        const auto it = value.find(key);
        // Points into `value` instead of copying, so the result holds only while `value` lives. A
        // missing key and a value that is not text both become null.
        return it != value.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const auto count = [&](const char* key) -> std::optional<std::uint64_t> {
        const auto it = value.find(key);
        // The parser stores non-negative integers as unsigned, so -1 and 1.5 are refused here
        // rather than converted.
        if (it == value.end() || !it->is_number_unsigned()) return std::nullopt;
        return it->get<std::uint64_t>();
    };
    const std::string* id = text("id");
    const std::string* name = text("name");
    const std::string* ext = text("ext");
    const std::string* mime = text("mime");
    const auto bytes = count("bytes");
    const auto added_at = count("added_at");
    if (!id || !name || !ext || !mime || !bytes || !added_at) return std::nullopt;
    if (!is_valid_id(*id)) return std::nullopt;
    const auto expected_mime = mime_for_ext(*ext);
    if (!expected_mime || *expected_mime != *mime) return std::nullopt;
    // The limit counts decoded characters, not bytes: 48 two-byte letters take 96 bytes and still
    // pass.
    if (core::decode_utf8_lossy(*name).size() > kMaxNameChars) return std::nullopt;
    return SoundMeta{*id, *name, *ext, *mime, *bytes, *added_at};
}

}  // namespace custom_sounds
