#pragma once

#include <string>
#include <string_view>

namespace webview_watch_registry {

// A log-safe window label: ASCII letters, digits, '-', '.', ':' and '_' kept, everything else
// dropped, at most 48 characters.
std::string normalise(std::string_view label);

}  // namespace webview_watch_registry
