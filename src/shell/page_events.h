#pragma once

#include "util/result.h"

#include <functional>
#include <string_view>

namespace shell {

// The program's own rule of which window's pages may send which event.
using EventSenderRule = std::function<bool(std::string_view sender, std::string_view event)>;

// Whether the page of window `sender` may send `event`: never one of the shell's own names,
// and only as `rule` (when there is one) allows.
util::Result<util::Unit> may_page_send_event(std::string_view sender, std::string_view event,
                                             const EventSenderRule& rule);

}  // namespace shell
