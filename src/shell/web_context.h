#pragma once

#include "shell/shell.h"

namespace shell {

// The one web context shared by every app window: one persistent website data manager, the
// app asset scheme, and (test builds) WebKit automation.
WebKitWebContext* create_web_context(const ShellConfig& config);

}  // namespace shell
