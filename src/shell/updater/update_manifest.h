#pragma once

#include "config/semantic_version.h"
#include "util/result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace shell::updater {

// The only platform this program is built for.
inline constexpr std::string_view kUpdateTarget = "linux-x86_64";

// The largest manifest fetched or read.
inline constexpr std::size_t kMaxManifestBytes = 1 << 20;

struct PlatformPackage {
    std::string url;
    // A Base64-encoded minisign signature file.
    std::string signature;
};

// The one document every installation fetches: {version, notes, pub_date, platforms: {target:
// {url, signature}}}.
struct UpdateManifest {
    config::SemanticVersion version;
    std::string notes;
    std::string pub_date;
    std::map<std::string, PlatformPackage, std::less<>> platforms;
    nlohmann::json raw;
};

util::Result<UpdateManifest> parse_update_manifest(std::string_view body);

// The package to install for `target`, or nothing when the manifest's version is not strictly
// newer than the running one.
util::Result<std::optional<PlatformPackage>> offered_package(const UpdateManifest& manifest,
                                                             const config::SemanticVersion& running,
                                                             std::string_view target);

}  // namespace shell::updater
