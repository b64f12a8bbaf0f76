#include "app/process_environment.h"

#include "app/tls_module_probe.h"

#include <cstdlib>

namespace app {

void prepare_process_environment() {
    unsetenv("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS");
    if (std::getenv("WEBKIT_DISABLE_DMABUF_RENDERER") == nullptr) setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
    // A set value, even an empty one, is the user's choice.
    const char* appdir = std::getenv("APPDIR");
    if (std::getenv("GIO_MODULE_DIR") == nullptr && appdir != nullptr) {
        if (auto folder = find_tls_module_dir(appdir)) setenv("GIO_MODULE_DIR", folder->c_str(), 1);
    }
}

}  // namespace app
