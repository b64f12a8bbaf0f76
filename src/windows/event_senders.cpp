/*
 * Reserves two close-related events for "main" and lets other events through from any sender.
 */
#include "windows/event_senders.h"

namespace windows {

bool may_send_event(std::string_view sender, std::string_view event) noexcept {
    if (event == "show-close-confirmation" || event == "close-guard-release") return sender == "main";
    return true;
}

}  // namespace windows
