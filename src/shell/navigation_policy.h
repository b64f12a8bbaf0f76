#pragma once

#include <string_view>

namespace shell {

// App windows only ever show app pages. A navigation may start when it could be a frame's
// (secure remote pages, data and blob documents) or is an app page; files, plain HTTP,
// about: documents and other schemes never load. Whether the main frame may show it is
// decided on the response.
bool may_start_navigation(std::string_view uri);
bool may_show_in_main_frame(std::string_view uri);

}  // namespace shell
