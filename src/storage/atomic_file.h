#pragma once

#include "util/result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace storage {

// "<name>.<process id>.tmp": the temporary file a write of `name` goes through, so that two
// processes writing the same file never share one.
std::string temporary_name(std::string_view name);

// Replaces `folder`/`name` with `bytes` in one step: the bytes go to the temporary file in the
// same folder, are flushed to the disk, and the temporary file is renamed over the old one;
// then the folder itself is flushed so the rename survives a power cut. The folder is created
// when missing. On a failure before the rename the temporary file is removed and the old file
// stays as it was.
util::Result<util::Unit> write_file_atomically(const std::filesystem::path& folder, std::string_view name,
                                               std::string_view bytes);

}  // namespace storage
