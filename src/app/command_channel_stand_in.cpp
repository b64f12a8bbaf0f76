#include "app/command_channel_stand_in.h"

#if KELVARIN_TEST_BUILD

#include "app/label_normaliser.h"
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
    return "cmd=reconcile";
}

}  // namespace

void install_command_channel_stand_in() {
    if (stream::has_command_sender()) return;
    // A reconcile's reply is dropped unsent, which its caller hears as no answer.
    stream::set_command_sender([](stream::ConnCmd command) {
        // Written at once: the process may end right after a Stop.
        stream::log_conn_event_inner("conn-cmd-stand-in", command_detail(command), true);
        return true;
    });
}

}  // namespace app

#endif
