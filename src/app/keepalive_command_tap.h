#pragma once

namespace app {

#if KELVARIN_TEST_BUILD
// Test builds: every keep-alive arm, claim and disarm of the page also writes one
// "keepalive-cmd-tap" connection-log line, so end-to-end tests see what the native side was told.
void install_keepalive_command_tap();
#endif

}  // namespace app
