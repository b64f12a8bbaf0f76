#pragma once

#include "core/command_types.h"
#include "core/shutdown_flags.h"

namespace app {

// Marks "main" closing, raises the shutdown flags, wakes a connection attempt and tells the
// stream supervisor to stop. Safe to call more than once.
void begin_app_shutdown();

// `confirm_app_close` (main window only, checked by the dispatcher): the first call logs
// "app-close-confirmed" and begins shutdown; every call answers null.
void confirm_app_close(const core::CommandCall& call, const shell::Reply& reply);

}  // namespace app
