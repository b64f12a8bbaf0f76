#pragma once

#include "app/command_table.h"

namespace stream {

// The register_window_markets command: its arguments, the connection log, the capped-markets
// event through the emission gate and the supervisor's channel.
void register_window_markets_command(const app::CommandCall& call, const shell::Reply& reply);

}  // namespace stream
