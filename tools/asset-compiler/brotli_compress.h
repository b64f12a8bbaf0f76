#pragma once

#include <string>
#include <string_view>

#include "util/result.h"

namespace asset_compiler {

// Brotli at the strongest setting (quality 11, window 2^22), in the text or font mode when the
// key's extension says which.
util::Result<std::string> compress_asset(std::string_view key, std::string_view bytes);

}  // namespace asset_compiler
