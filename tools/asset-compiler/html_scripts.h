#pragma once

#include <string_view>
#include <vector>

#include "util/result.h"

namespace asset_compiler {

// The text of every inline script of an HTML page (each <script> element without a src
// attribute), in document order: exactly the bytes between the end of the opening tag and its
// "</script". Comments and raw-text elements (style, textarea, ...) are skipped, as the HTML
// parser skips them. A <script> that never closes is an error.
util::Result<std::vector<std::string_view>> inline_scripts(std::string_view html);

}  // namespace asset_compiler
