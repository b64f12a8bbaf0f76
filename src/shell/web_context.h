#pragma once

#include "shell/shell.h"

namespace shell {

enum class WebContextStorage { Persistent, Ephemeral };

// A web context with the app asset scheme. Every app window shares the one persistent
// context; windows that run outside scripts get an ephemeral one that keeps nothing and
// cannot read the app's storage.
WebKitWebContext* create_web_context(const ShellConfig& config, WebContextStorage storage);

}  // namespace shell
