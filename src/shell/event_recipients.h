#pragma once

#include <string>
#include <string_view>

namespace shell {

// Whether the window `label`, showing `page_uri`, hears an event sent to `target` (null for
// every window). Only the program's own pages hear events: a remote page, such as the sign-on
// window's, could define the page dispatcher itself and read them.
bool hears_event(std::string_view label, std::string_view page_uri, const std::string* target);

}  // namespace shell
