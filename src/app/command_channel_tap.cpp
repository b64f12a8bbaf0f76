/*
 * Turns each command the tap is shown into a short detail text and writes it as one connection-log
 * line.
 */
#include "app/command_channel_tap.h"

#if KELVARIN_TEST_BUILD

#include "core/label_normaliser.h"
#include "stream/commands.h"
#include "stream/connection_log.h"

#include <string>

namespace app {
namespace {

std::string command_detail(const stream::ConnCmd& command) {
    if (std::holds_alternative<stream::Stop>(command)) return "cmd=stop";
    if (const auto* deregister = std::get_if<stream::Deregister>(&command)) {
        return "cmd=deregister win=" + webview_watch_registry::normalise(deregister->label);
    }
    // Whatever is neither a Stop nor a Deregister ends here, so a new kind of command would be
    // logged as a reconcile.
    return "cmd=reconcile";
}

}  // namespace

void install_command_channel_tap() {
    stream::set_command_tap([](const stream::ConnCmd& command) {
        // Written at once: the process may end right after a Stop.
        stream::log_conn_event_inner("conn-cmd-tap", command_detail(command), true);
    });
}

}  // namespace app

#endif
