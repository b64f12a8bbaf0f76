#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "util/result.h"

namespace asset_compiler {

util::Result<std::string> read_file(const std::filesystem::path& path);

// Creates the parent directories first: the build hands over paths in folders not made yet.
util::Result<util::Unit> write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace asset_compiler
