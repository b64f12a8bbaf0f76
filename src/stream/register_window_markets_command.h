#pragma once

#include "core/command_types.h"

namespace stream {

// The register_window_markets command: its arguments, the connection log, the capped-markets
// event through the emission gate and the supervisor's channel.
void register_window_markets_command(const core::CommandCall& call, const shell::Reply& reply);

}  // namespace stream
