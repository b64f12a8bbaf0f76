#pragma once

#include <string>
#include <string_view>

#include "util/result.h"

namespace asset_compiler {

// The CSP source expression that allows a script with exactly these bytes:
// 'sha256-<standard Base64 of the SHA-256>', quotes included.
util::Result<std::string> script_hash(std::string_view bytes);

// The same for an inline script's text, hashed as the browser sees it: the HTML parser turns
// CRLF and lone CR into LF before the script exists.
util::Result<std::string> inline_script_hash(std::string_view text);

}  // namespace asset_compiler
