#pragma once

#include "core/command_types.h"
#include "session/login_host.h"

#include <memory>

namespace session {

// The host the login commands use; main installs the shell's before the loop runs.
void install_login_host(std::shared_ptr<LoginHost> host);

void open_betfair_login(const core::CommandCall& call, const shell::Reply& reply);
void close_betfair_login(const core::CommandCall& call, const shell::Reply& reply);

}  // namespace session
