#pragma once

#include "shell/window_event.h"

#include <string>
#include <string_view>

namespace windows {

// CLOSING_WINDOWS: windows being closed; events and stream batches no longer reach them.
void mark_window_closing(std::string_view label);
bool unmark_window_closing(std::string_view label);
bool is_window_closing(std::string_view label);

// FOCUSED_WINDOWS: windows that have focus; starts holding "main".
bool any_window_focused();
bool is_window_focused(std::string_view label);

// The shell's window-event hook (UI thread).
void handle_window_event(const std::string& label, shell::WindowEvent event);

}  // namespace windows
