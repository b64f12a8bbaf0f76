#pragma once

#include "shell/window_options.h"

namespace windows {

// The program's rules for every window it creates: the match-statistics window runs an outside
// provider's scripts, so it keeps nothing and shares no storage with the app's windows.
void apply_window_policy(shell::WindowOptions& options);

}  // namespace windows
