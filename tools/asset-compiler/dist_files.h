#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace asset_compiler {

struct DistFile {
    std::string key;  // "/" + the path relative to the dist folder
    std::filesystem::path path;
};

// The web build names its outputs after their content, so only these keys may be embedded:
// "/index.html", "/radar.html", "/icon.svg" and "/assets/<8 lower-case hex>.<lower-case ext>".
bool is_allowed_key(std::string_view key);

// Every file under `dist`, sorted by key. A file with a key that is not allowed is an error
// naming it, and so is a dist folder without index.html.
util::Result<std::vector<DistFile>> list_dist_files(const std::filesystem::path& dist);

}  // namespace asset_compiler
