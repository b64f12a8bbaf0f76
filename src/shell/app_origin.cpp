/*
 * Builds addresses on the app origin and recognises them.
 */
#include "shell/app_origin.h"

namespace shell {

std::string app_url(std::string_view page) {
    std::string url(kAppOrigin);
    if (page.empty() || page.front() != '/') url += '/';
    url += page;
    return url;
}

bool is_app_url(std::string_view uri) {
    if (!uri.starts_with(kAppOrigin)) return false;
    const auto rest = uri.substr(kAppOrigin.size());
    return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

}  // namespace shell
