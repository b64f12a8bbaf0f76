#pragma once

#include "shell/plugin.h"

namespace altmenu {

// The program's own plugin "altmenu": registered so that it exists; it watches window
// creation and does nothing with it.
shell::Plugin plugin();

}  // namespace altmenu
