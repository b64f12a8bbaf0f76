#pragma once

#include "core/command_types.h"

namespace session {

inline constexpr std::string_view kDisallowedKeepAliveHost = "BLOCKED|disallowed keepAlive host";

// The main window's side of the keep-alive (the dispatcher lets only "main" call them).
void keepalive_arm(const core::CommandCall& call, const shell::Reply& reply);
void keepalive_claim(const core::CommandCall& call, const shell::Reply& reply);
void keepalive_disarm(const core::CommandCall& call, const shell::Reply& reply);

}  // namespace session
