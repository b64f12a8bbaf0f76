#include "app/process_environment.h"

#include <cstdlib>

namespace app {

void prepare_process_environment() {
    unsetenv("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS");
    if (std::getenv("WEBKIT_DISABLE_DMABUF_RENDERER") == nullptr) setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
}

}  // namespace app
