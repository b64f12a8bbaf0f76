#pragma once

#include "shell/window_options.h"

namespace session {

// The single-sign-on window: the exchange's pages in a store of its own, so no session of an
// earlier sign-in can be read as this one's. The page itself is loaded once the navigation
// hook is in place.
shell::WindowOptions login_window_options();

}  // namespace session
