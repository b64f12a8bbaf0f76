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
    window.min_width = 380;
    window.min_height = 650;
    window.center = false;
    window.resizable = true;
    window.maximizable = true;
    window.minimizable = true;
    window.closable = true;
    window.decorations = false;
    window.shadow = true;
    window.transparent = false;
    window.background_color = shell::Rgba{87, 83, 78, 255};
    window.visible = true;
    window.focus = true;
    window.focusable = true;
    window.drag_drop_enabled = true;
    window.additional_browser_args = std::string(kAdditionalBrowserArgs);
    window.zoom_hotkeys_enabled = false;
    window.incognito = false;
    window.use_https_scheme = true;
    window.javascript_enabled = true;
    window.allow_link_preview = true;
    window.browser_extensions_enabled = false;
    window.general_autofill_enabled = true;
    return window;
}

}  // namespace config
