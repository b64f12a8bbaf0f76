#pragma once

#include "core/command_types.h"

namespace session {

// exchange_login_native: the caller is checked by the dispatcher; the posts run on a thread
// of their own, so a slow exchange holds no worker of the run time.
void exchange_login_native(const core::CommandCall& call, const shell::Reply& reply);

}  // namespace session
