/*
 * Turns the supervisor's tick into at most one native keep-alive. The decision is made under the
 * state's lock; logging and starting the request come after it is released. The overload with
 * seams holds the logic, and the one without supplies the real clocks, log and thread.
 */
#include "session/keepalive_tick.h"

#include "session/keepalive_send.h"
#include "stream/connection_log.h"

#include <system_error>
#include <thread>

namespace session {

void keepalive_on_supervisor_tick(const KeepAliveTickSeams& seams) {
    const auto now = seams.clocks();
    std::optional<keepalive_native::Takeover> takeover;
    keepalive_native::with_state(
        [&](keepalive_native::KeepAliveState& state) { takeover = keepalive_native::check_takeover(state, now); });
    if (!takeover) return;
    seams.log("keepalive-takeover", "reason=renderer-silent monoMs=" + std::to_string(takeover->mono_elapsed_ms) +
                                        " wallMs=" + std::to_string(takeover->wall_elapsed_ms));
    // Outside the lock on purpose: when no thread starts, the real start_send calls with_state
    // itself and would deadlock under it.
    seams.start_send(std::move(takeover->recipe));
}

void keepalive_on_supervisor_tick() {
    static const KeepAliveTickSeams seams{
        keepalive_native::clocks_now,
        [](std::string_view event, std::string_view detail) { stream::log_conn_event_inner(event, detail, false); },
        [](keepalive_native::Recipe recipe) {
            try {
                // The thread owns its recipe, so a later arm or disarm cannot change the request
                // under way. It is detached because the send blocks until the request ends.
                std::thread([recipe = std::move(recipe)] { keepalive_native::send_native_keepalive(recipe); }).detach();
            } catch (const std::system_error& error) {
                // No request went out: the claim goes and the failure counts, so a later tick tries again.
                keepalive_native::with_state(
                    [](keepalive_native::KeepAliveState& state) { keepalive_native::record_native_outcome(state, false); });
                stream::log_conn_event_inner("keepalive-native",
                                             std::string("reason=takeover reached=no err=") + error.what(), false);
            }
        }};
    keepalive_on_supervisor_tick(seams);
}

}  // namespace session
