#pragma once

#include <functional>

namespace shell {

// Runs `task` on the UI thread (the GTK main loop), after every task posted before it.
// Safe to call from any thread; tasks posted from the UI thread itself also wait their turn.
void post_to_ui(std::function<void()> task);

// Marks the calling thread as the UI thread; called once by the shell before the loop runs.
void adopt_ui_thread();
bool on_ui_thread();

}  // namespace shell
