#pragma once

#include "app/command_table.h"

namespace app {

// Trusted windows' events to named windows that are open and not closing; answered null at
// once in every case, delivery checked again on the UI thread.
void emit_to_window_if_open(const core::CommandCall& call, const shell::Reply& reply);
void emit_to_windows_if_open(const core::CommandCall& call, const shell::Reply& reply);

}  // namespace app
