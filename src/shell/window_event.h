#pragma once

namespace shell {

// What the shell reports to the program's window-event hook.
enum class WindowEvent { CloseRequested, Destroyed, Focused, Unfocused, Resized, Moved, ScaleChanged };

}  // namespace shell
