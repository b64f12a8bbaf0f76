/*
 * Turns the text of an update manifest into an UpdateManifest and picks the package for one target
 * out of it. Parsing is all or nothing: one malformed platform entry fails the whole document,
 * even when it belongs to another target. offered_package compares versions before it looks for
 * the target, so a manifest that is not newer gives no error for lacking that target.
 */
#include "shell/updater/update_manifest.h"

#include "util/bounded_json.h"

namespace shell::updater {
namespace {

using Json = nlohmann::json;

// The document is handed on whole to the page, so it is copied and printed level by level.
constexpr util::JsonBounds kManifestBounds{.max_bytes = kMaxManifestBytes, .max_depth = 64};

// A value of another type, such as a number, counts as missing and gives an empty string, not an
// error.
std::string optional_text(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

util::Result<UpdateManifest> parse_update_manifest(std::string_view body) {
    auto read = util::parse_bounded_json(body, kManifestBounds);
    if (!read) return util::err("the update manifest is not readable: " + read.error());
    Json& raw = *read;
    if (!raw.is_object()) return util::err("the update manifest is not a JSON object");
    const auto version = raw.find("version");
    if (version == raw.end() || !version->is_string()) return util::err("the update manifest has no version");
    // This view borrows the string inside raw, so raw must stay where it is until the version is
    // parsed.
    std::string_view version_text = version->get_ref<const std::string&>();
    // One lower-case prefix is dropped: "v1.4.0" is read as "1.4.0", but "vv1.4.0" still reaches
    // the parser as "v1.4.0".
    if (version_text.starts_with('v')) version_text.remove_prefix(1);
    auto parsed = config::parse_semantic_version(version_text);
    if (!parsed) return util::err("the update manifest's version is not valid: " + parsed.error());

    UpdateManifest manifest;
    manifest.version = std::move(*parsed);
    manifest.notes = optional_text(raw, "notes");
    manifest.pub_date = optional_text(raw, "pub_date");
    const auto platforms = raw.find("platforms");
    if (platforms == raw.end() || !platforms->is_object()) return util::err("the update manifest has no platforms");
    for (const auto& [target, entry] : platforms->items()) {
        if (!entry.is_object()) return util::err("the update manifest's platform " + target + " is not an object");
        const auto url = entry.find("url");
        const auto signature = entry.find("signature");
        if (url == entry.end() || !url->is_string() || signature == entry.end() || !signature->is_string()) {
            return util::err("the update manifest's platform " + target + " needs a url and a signature");
        }
        manifest.platforms.emplace(target, PlatformPackage{url->get<std::string>(), signature->get<std::string>()});
    }
    // Moved last, because the iterators used above point into this document.
    manifest.raw = std::move(raw);
    return manifest;
}

util::Result<std::optional<PlatformPackage>> offered_package(const UpdateManifest& manifest,
                                                             const config::SemanticVersion& running,
                                                             std::string_view target) {
    // An equal version counts as nothing to offer: running 1.4.0 against a manifest for 1.4.0
    // compares as 0 and gives an empty optional, which is a success.
    if (config::compare_precedence(manifest.version, running) <= 0) return std::optional<PlatformPackage>();
    const auto found = manifest.platforms.find(target);
    if (found == manifest.platforms.end()) {
        return util::err("the update manifest has no package for " + std::string(target));
    }
    return std::optional<PlatformPackage>(found->second);
}

}  // namespace shell::updater
