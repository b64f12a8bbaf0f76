#pragma once

#include <string>
#include <string_view>

namespace shell {

// The page side of the bridge, injected at document start into the top frame of app pages.
// It defines the frozen global `__KELVARIN__` {label, invoke, listen} and the dispatcher that
// native event emission calls. `invoke_key` ties messages to the script native injected.
std::string bridge_script(std::string_view window_label, std::string_view invoke_key);

// The script that delivers one event to a page's listeners. `target` is the label an event
// was addressed to (null for a broadcast); `source` the label of the window that sent it, set
// natively (null for the native side itself). `payload_json` is JSON text as the native side
// writes it (nlohmann's dump, or a batch's JSON string), never text from elsewhere: a string
// payload is put into the script as it stands.
std::string event_dispatch_script(std::string_view event, const std::string* target, const std::string* source,
                                  std::string_view payload_json);

inline constexpr std::string_view kBridgeHandlerName = "kelvarin";

}  // namespace shell
