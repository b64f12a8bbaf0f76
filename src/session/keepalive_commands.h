#pragma once

#include "core/command_types.h"

#if KELVARIN_TEST_BUILD
#include <functional>
#include <string_view>
#endif

namespace session {

inline constexpr std::string_view kDisallowedKeepAliveHost = "BLOCKED|disallowed keepAlive host";

// The main window's side of the keep-alive (the dispatcher lets only "main" call them).
void keepalive_arm(const core::CommandCall& call, const shell::Reply& reply);
void keepalive_claim(const core::CommandCall& call, const shell::Reply& reply);
void keepalive_disarm(const core::CommandCall& call, const shell::Reply& reply);

#if KELVARIN_TEST_BUILD
// Test builds: one call with a short detail for every arm, claim and disarm the page makes.
void set_keepalive_command_tap(std::function<void(std::string_view detail)> tap);
#endif

}  // namespace session
