#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// What a Chromium-style switch string asks for, in the terms WebKit can honour.
struct BrowserArgEffects {
    bool autoplay_without_gesture = false;
    bool keep_timers_in_background = false;
    bool keep_rendering_in_background = false;
    // Switches WebKit has no counterpart for; kept for the record, with no effect.
    std::vector<std::string> without_equivalent;
};

BrowserArgEffects interpret_browser_args(std::string_view args);

}  // namespace shell
