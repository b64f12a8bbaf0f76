/*
 * Turns devtools off for each window and isolates storage for "radar-" labels.
 */
#include "windows/window_policy.h"

namespace windows {

void apply_window_policy(shell::WindowOptions& options) {
    if (options.label.starts_with("radar-")) options.isolated_storage = true;
    options.devtools = false;
}

}  // namespace windows
