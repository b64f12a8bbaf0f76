#pragma once

#include "app/command_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct WebLogLine {
    std::string event;
    std::string detail;
};

// What a window's web log call writes: the event name in its own character set, the detail
// stripped, capped and redacted, then " win=<label>". Nothing when the name keeps no character.
std::optional<WebLogLine> web_log_line(std::string_view event, std::string_view detail, std::string_view label);

// `log_conn_event_js`: answers null whatever happens. Only trusted windows reach it; the
// dispatcher answers the others null itself.
void log_conn_event_js(const core::CommandCall& call, const shell::Reply& reply);

}  // namespace app
