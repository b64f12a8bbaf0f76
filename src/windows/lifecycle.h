#pragma once

#include "shell/window_event.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace windows {

// CLOSING_WINDOWS: windows being closed; events and stream batches no longer reach them.
void mark_window_closing(std::string_view label);
bool unmark_window_closing(std::string_view label);
bool is_window_closing(std::string_view label);
// Runs `read` with the closing set held, for readers that must see it and the open windows at
// one moment; `read` takes no other lock.
void with_closing_windows(const std::function<void(const std::set<std::string, std::less<>>&)>& read);

// FOCUSED_WINDOWS: windows that have focus; starts holding "main".
bool any_window_focused();
bool is_window_focused(std::string_view label);

// The shell's window-event hook (UI thread).
void handle_window_event(const std::string& label, shell::WindowEvent event);

}  // namespace windows
