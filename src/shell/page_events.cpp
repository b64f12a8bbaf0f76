/*
 * Checks a page's event in two steps: the shell's own names are refused first, so that no rule can
 * allow them, and then the program's rule is asked.
 */
#include "shell/page_events.h"

#include "shell/event_names.h"

#include <string>

namespace shell {

util::Result<util::Unit> may_page_send_event(std::string_view sender, std::string_view event,
                                             const EventSenderRule& rule) {
    if (is_shell_event_name(event)) {
        return util::err("event \"" + std::string(event) + "\" is the shell's own: pages may listen to it, not send it");
    }
    // Without a rule, the remaining events pass.
    if (rule && !rule(sender, event)) {
        return util::err("window \"" + std::string(sender) + "\" may not send event \"" + std::string(event) + "\"");
    }
    return util::Unit{};
}

}  // namespace shell
