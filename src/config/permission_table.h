#pragma once

#include "shell/permissions.h"

namespace config {

// Which window may call which of the shell's own commands: 116 commands to every window,
// 15 more to "main" and the market windows only.
shell::PermissionTable permission_table();

// HTTP command scopes: 1 fetch, 2 fetch_cancel, 3 fetch_send, 4 fetch_read_body, 5 fetch_cancel_body.
inline constexpr int kHttpFetchScope = 1;

}  // namespace config
