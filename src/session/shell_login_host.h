#pragma once

#include "session/login_host.h"
#include "shell/shell.h"

#include <memory>

namespace session {

// The login flow's host over the real window shell and the connection log.
std::shared_ptr<LoginHost> make_shell_login_host(shell::Shell& shell);

}  // namespace session
