#pragma once

#include <functional>
#include <optional>
#include <string>

namespace shell {

// Per-window hooks of the program, beside the shell's own policies (UI thread).
struct WindowHooks {
    // Sees every navigation of the window's webview, the first load and frames included,
    // before it starts; false cancels it. A window with this hook shows what it allows.
    std::function<bool(const std::string& url)> navigation;
    // Runs on every close request of the window, before the close goes on.
    std::function<void()> close_requested;
};

// One cookie of a webview's store.
struct WebCookie {
    std::string name;
    std::string value;
    std::optional<std::string> domain;
};

}  // namespace shell
