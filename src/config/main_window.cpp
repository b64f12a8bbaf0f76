/*
 * Describes the app's single main window, which generate_context places in the shell's window
 * list. Each call returns a fresh value, so a caller may change its copy.
 */
#include "config/main_window.h"

#include "config/identity.h"

namespace config {

shell::WindowOptions main_window_options() {
    shell::WindowOptions window;
    window.label = "main";
    window.create = true;
    window.url = "index.html";
    window.title = std::string(kProductName);
    window.width = 1024;
    window.height = 800;
    // The minimum stays below the 1024 by 800 starting size on both axes.
    window.min_width = 380;
    window.min_height = 650;
    window.center = false;
    window.resizable = true;
    window.maximizable = true;
    window.minimizable = true;
    window.closable = true;
    window.decorations = false;
    // Alpha 255 makes the background fully opaque.
    window.background_color = shell::Rgba{87, 83, 78, 255};
    window.visible = true;
    window.focus = true;
    window.focusable = true;
    window.additional_browser_args = std::string(kAdditionalBrowserArgs);
    window.incognito = false;
    window.javascript_enabled = true;
    return window;
}

}  // namespace config
