#pragma once

namespace app {

#if KELVARIN_TEST_BUILD
// Test builds: every command sent to the stream supervisor also writes one "conn-cmd-tap"
// connection-log line, so end-to-end tests see what the supervisor was told.
void install_command_channel_tap();
#endif

}  // namespace app
