#pragma once

#include <functional>
#include <string>

namespace shell {

class Shell;
class WebviewWindow;

// A named extension of the shell: it adds its commands when registered and may watch every
// window the shell creates.
struct Plugin {
    std::string name;
    std::function<void(Shell&)> install;
    std::function<void(WebviewWindow&)> on_window_created;
};

}  // namespace shell
