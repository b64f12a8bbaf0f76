#pragma once

namespace app {

#if KELVARIN_TEST_BUILD
// Test builds without a running supervisor: the command channel writes one
// "conn-cmd-stand-in" connection-log line per command, so end-to-end tests see what the
// supervisor would have been told. Does nothing when a channel already exists.
void install_command_channel_stand_in();
#endif

}  // namespace app
