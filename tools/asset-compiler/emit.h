#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "compiled_assets.h"

namespace asset_compiler {

// A C++ string literal with exactly these bytes.
std::string cpp_string_literal(std::string_view bytes);

// The source defining shell::embedded_asset_table() over the blob symbol kelvarin_asset_blob.
std::string generated_source(const CompiledAssets& assets);

// The assembly that defines kelvarin_asset_blob as the bytes of the file at `blob` (absolute).
std::string generated_assembly(const std::filesystem::path& blob);

}  // namespace asset_compiler
