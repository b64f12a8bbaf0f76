/*
 * Fills in the fixed options from which ShellLoginHost creates the login window.
 */
#include "session/login_window_options.h"

#include "config/identity.h"
#include "session/login_flow.h"

namespace session {

shell::WindowOptions login_window_options() {
    shell::WindowOptions options;
    // ShellLoginHost finds, focuses and closes the window by this same constant; with another
    // label here it would not find the window.
    options.label = std::string(kLoginWindowLabel);
    options.title = "Sign in to Betfair";
    options.width = 480;
    options.height = 720;
    options.min_width = 380;
    options.min_height = 560;
    options.resizable = true;
    options.center = true;
    options.always_on_top = true;
    options.background_color = shell::Rgba{87, 83, 78, 255};
    options.devtools = false;
    options.additional_browser_args = std::string(config::kAdditionalBrowserArgs);
    options.isolated_storage = true;
    return options;
}

}  // namespace session
