#pragma once

#include "app/command_table.h"

namespace session {

inline constexpr std::string_view kDisallowedKeepAliveHost = "BLOCKED|disallowed keepAlive host";

// The main window's side of the keep-alive (the dispatcher lets only "main" call them).
void keepalive_arm(const app::CommandCall& call, const shell::Reply& reply);
void keepalive_claim(const app::CommandCall& call, const shell::Reply& reply);
void keepalive_disarm(const app::CommandCall& call, const shell::Reply& reply);

}  // namespace session
