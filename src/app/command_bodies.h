#pragma once

#include "app/command_table.h"

namespace app {

// Bodies that live with the dispatcher.
void min_supported_version(const core::CommandCall& call, const shell::Reply& reply);
void notify_window_closing(const core::CommandCall& call, const shell::Reply& reply);
void notify_window_closed(const core::CommandCall& call, const shell::Reply& reply);

}  // namespace app
