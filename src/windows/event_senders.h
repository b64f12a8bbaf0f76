#pragma once

#include <string_view>

namespace windows {

// Whether the pages of window `sender` may send `event`. The program's control events, the
// close confirmation and the release of close guards, come only from the main window.
bool may_send_event(std::string_view sender, std::string_view event) noexcept;

}  // namespace windows
