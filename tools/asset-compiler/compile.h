#pragma once

#include <filesystem>

#include "compiled_assets.h"
#include "util/result.h"

namespace asset_compiler {

// Reads, checks, hashes and compresses the web build output in `dist`. The result depends on
// the files' names and bytes only.
util::Result<CompiledAssets> compile_dist(const std::filesystem::path& dist);

}  // namespace asset_compiler
