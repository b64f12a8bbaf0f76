#include "app/keepalive_command_tap.h"

#if KELVARIN_TEST_BUILD

#include "session/keepalive_commands.h"
#include "stream/connection_log.h"

namespace app {

void install_keepalive_command_tap() {
    session::set_keepalive_command_tap(
        [](std::string_view detail) { stream::log_conn_event_inner("keepalive-cmd-tap", detail, false); });
}

}  // namespace app

#endif
