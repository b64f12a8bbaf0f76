#pragma once

#include "util/result.h"

#include <filesystem>
#include <string_view>

namespace shell::updater {

// Puts `bytes` in place of the file at `target` so that the file is, at every instant, either
// the old one or the whole new one: a temporary file in the same folder, written and synced,
// given the old file's permissions (0755 for a new file), then renamed over it, and the folder
// synced.
util::Result<util::Unit> replace_file_atomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace shell::updater
