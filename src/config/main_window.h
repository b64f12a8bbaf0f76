#pragma once

#include "shell/window_options.h"

namespace config {

// The one window the configuration defines; every other window is created at run time.
shell::WindowOptions main_window_options();

}  // namespace config
