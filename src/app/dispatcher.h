#pragma once

#include "shell/invocation.h"

#include "shell/window_events.h"

namespace app {

// The shell's command hook: every call of the program's own commands enters here, is decoded,
// checked against the caller's window label and run on the UI thread or the async run time.
void dispatch_command(shell::WindowEvents& windows, const shell::Invocation& call, const shell::Reply& reply);

}  // namespace app
