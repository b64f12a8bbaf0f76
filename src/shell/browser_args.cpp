/*
 * Splits a switch string at spaces, turns the switches it knows into flags by comparing each one
 * whole, and keeps the others as text.
 */
#include "shell/browser_args.h"

namespace shell {

BrowserArgEffects interpret_browser_args(std::string_view args) {
    BrowserArgEffects effects;
    std::size_t start = 0;
    while (start < args.size()) {
        auto end = args.find(' ', start);
        if (end == std::string_view::npos) end = args.size();
        const auto arg = args.substr(start, end - start);
        // Moves past the space before the empty check, so doubled spaces only give empty pieces to
        // skip. After the last switch, start is size() + 1, which ends the loop.
        start = end + 1;
        if (arg.empty()) continue;
        if (arg == "--autoplay-policy=no-user-gesture-required") {
            effects.autoplay_without_gesture = true;
        } else if (arg == "--disable-background-timer-throttling") {
            effects.keep_timers_in_background = true;
        } else if (arg == "--disable-renderer-backgrounding" ||
                   arg == "--disable-backgrounding-occluded-windows") {
            effects.keep_rendering_in_background = true;
        } else {
            effects.without_equivalent.emplace_back(arg);
        }
    }
    return effects;
}

}  // namespace shell
