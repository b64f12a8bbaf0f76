#pragma once

#include "shell/shell.h"
#include "shell/window_event.h"

#include <functional>
#include <string>

namespace app {

using WindowEventHook = std::function<void(const std::string& label, shell::WindowEvent event)>;

// The window bookkeeping, and then, once "main" is destroyed, `close_remaining_windows`:
// without the main window nothing takes the stream or can quit, so windows left open would
// only show a stopped stream.
WindowEventHook window_event_hook(std::function<void()> close_remaining_windows);

// Destroys every open window, later on the UI thread; the shell ends when the last one goes.
void close_remaining_windows(shell::Shell& shell);

}  // namespace app
