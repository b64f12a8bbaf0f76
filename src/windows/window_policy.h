#pragma once

#include "shell/window_options.h"

namespace windows {

// The program's rules for every window it creates: the match-statistics window runs an outside
// provider's scripts, so each one keeps nothing and shares its storage with no other window,
// not even another statistics window.
void apply_window_policy(shell::WindowOptions& options);

}  // namespace windows
