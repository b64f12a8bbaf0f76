#pragma once

#include "core/command_types.h"

namespace stream {

// The stream control commands as the dispatcher calls them; access was checked before.
void subscribe_market_command(const core::CommandCall& call, const shell::Reply& reply);
void stop_stream_command(const core::CommandCall& call, const shell::Reply& reply);
void restart_stream_command(const core::CommandCall& call, const shell::Reply& reply);
void set_main_stream_wanted_command(const core::CommandCall& call, const shell::Reply& reply);
void print_to_steam_file_command(const core::CommandCall& call, const shell::Reply& reply);

// Starts the re-image of a window whose close was refused, when it has markets registered.
void reimage_if_registered(const std::string& label);

}  // namespace stream
