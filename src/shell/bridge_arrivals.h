#pragma once

#if KELVARIN_TEST_BUILD
#include <webkit2/webkit2.h>

namespace shell {

// Test builds, for the bridge benchmark: when KELVARIN_BRIDGE_ARRIVALS names a file, every
// bridge message's arrival is appended to it as it comes, one line of the monotonic clock in
// microseconds and whether the message was a `plugin:app|version` call ("v") or another ("o").
// Watches ahead of the bridge's own handler and leaves the message to it.
void watch_bridge_arrivals(WebKitUserContentManager* content);

}  // namespace shell
#endif
