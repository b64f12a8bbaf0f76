#pragma once

#include "shell/invocation.h"
#include "shell/window_options.h"
#include "util/result.h"

namespace shell {

// A page's window-creation options (camelCase keys) as the shell's window record. The label
// must be a non-empty run of letters, digits, '-', '/', ':' and '_'; the url, when given, must
// be an app page path; developer tools stay off whatever the page asks.
util::Result<WindowOptions> window_options_from_json(const Json& options);

}  // namespace shell
