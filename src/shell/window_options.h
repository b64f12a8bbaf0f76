#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace shell {

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
};

// The shell's window record. Options the Linux desktop has no counterpart for are left out.
struct WindowOptions {
    std::string label;
    bool create = true;
    std::string url;  // an app page path such as "index.html"
    std::string title;
    int width = 800;
    int height = 600;
    std::optional<int> min_width;
    std::optional<int> min_height;
    std::optional<int> max_width;
    std::optional<int> max_height;
    std::optional<int> x;
    std::optional<int> y;
    bool center = false;
    // Keeps the window inside its monitor's work area when it is created.
    bool prevent_overflow = false;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    bool decorations = true;
    std::optional<Rgba> background_color;
    bool visible = true;
    bool focus = true;
    bool focusable = true;
    bool fullscreen = false;
    bool maximized = false;
    bool always_on_top = false;
    bool always_on_bottom = false;
    bool visible_on_all_workspaces = false;
    bool skip_taskbar = false;
    std::optional<std::string> user_agent;
    // Switches meant for engines that take command-line switches; the shell maps their
    // meaning onto WebKit settings instead.
    std::string additional_browser_args;
    std::optional<bool> devtools;
    // Storage that lasts only as long as the process and is shared with no app window.
    bool incognito = false;
    // Storage of the window's own that nothing else sees and that goes with the window.
    bool isolated_storage = false;
    bool javascript_enabled = true;
};

}  // namespace shell
