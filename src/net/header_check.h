#pragma once

#include "util/result.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// False when `value` holds a control byte (below 0x20, or DEL): a CR or LF would end the header
// early and start another one, or a second request on the same connection.
bool is_safe_header_value(std::string_view value);

// Every header as libcurl puts it on the wire: a name of token characters, a value without
// control bytes. The error names the first header refused, never its value.
util::Result<util::Unit> check_headers(const HeaderPairs& headers);

}  // namespace net
