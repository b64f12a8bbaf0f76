#include "shell/navigation_policy.h"

#include "shell/app_origin.h"

namespace shell {

bool may_start_navigation(std::string_view uri) {
    if (is_app_url(uri)) return true;
    // about:blank and about:srcdoc have no response to refuse, so either would replace the
    // page; a frame keeps its own blank document without them.
    for (const std::string_view allowed : {"https://", "data:", "blob:"}) {
        if (uri.starts_with(allowed)) return true;
    }
    return false;
}

bool may_show_in_main_frame(std::string_view uri) { return is_app_url(uri); }

}  // namespace shell
