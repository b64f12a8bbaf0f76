/*
 * Carries out the stream control requests on top of the last subscription parameters and the
 * resume clocks, both kept in the locked global state. Subscribe, restart and re-image send a
 * reconcile and differ in whether they clear the clocks and force it; stop raises a flag before
 * sending its own command. The global lock is held only for short copies or edits and released
 * before a command is sent.
 */
#include "stream/stream_commands.h"

#include "core/label_normaliser.h"
#include "core/shutdown_flags.h"
#include "stream/global_state.h"
#include "stream/market_ids.h"
#include "stream/pending_reply.h"
#include "stream/stream_endpoint.h"
#include "stream/stream_flags.h"

#include <glib.h>

#include <fcntl.h>
#include <unistd.h>

namespace stream {
namespace {

// Copies under the lock and examines the copy afterwards. Blank market text counts as nothing to
// subscribe to, so callers do not send a reconcile for it.
std::optional<SubscriptionParams> last_params_with_markets() {
    std::optional<SubscriptionParams> copy;
    {
        const LockedGlobal global = safe_lock_global();
        copy = global->last_params;
    }
    if (!copy || trim_white_space(copy->market_ids).empty()) return std::nullopt;
    return copy;
}

}  // namespace

void subscribe_market(const DirectSubscription& request, const ReconcileChannel& channel, const LogLine& log,
                      ReconcileDone done) {
    if (core::APP_CLOSE_CONFIRMED.load()) return done(std::string("app is quitting"));
    // The session token goes to the exchange's own stream hosts only.
    if (auto endpoint = check_stream_endpoint(request.stream_url, request.stream_port); !endpoint) {
        return done(util::err(endpoint.error()));
    }
    if (trim_white_space(request.ssoid).empty()) {
        log("register-blocked", "cmd=subscribe_market reason=empty-ssoid");
        return done(util::err("empty session token"));
    }
    // Cleared only once the checks above have passed, so a refused request does not undo a stop
    // already asked for, and before the send, so the supervisor does not see the old stop.
    core::APP_IS_SHUTTING_DOWN.store(false);
    STOP_REQUESTED.store(false);
    bool force = false;
    {
        const LockedGlobal global = safe_lock_global();
        // The texts are compared exactly: going from "1.2" to "1.2,1.3" clears the clocks and
        // forces the reconcile, while repeating "1.2" keeps them and sends force as false. Without
        // the clearing, the new markets would be requested with resume points belonging to the old
        // ones.
        if (!global->last_params || global->last_params->market_ids != request.market_id) {
            global->clear_clocks();
            force = true;
        }
    }
    SubscriptionParams params{request.app_key,     request.ssoid,     request.stream_url,        request.stream_port,
                              request.market_id,   request.should_print, request.should_log_to_file};
    send_reconcile_cmd(channel, std::move(params), force, std::move(done));
}

void stop_stream(const ReconcileChannel& channel, const std::function<void()>& raise_stop, ReconcileDone done) {
    if (!channel.started()) return done(util::err("connection supervisor not started"));
    // Raised before the command is sent, so the stop is signalled even if the send then fails.
    raise_stop();
    const std::string requested = "Stream stop requested.";
    auto pending = std::make_shared<PendingReply>(std::move(done), requested);
    ReconcileReply reply([pending](std::optional<util::Result<std::string>> answer) {
        if (answer) return pending->settle(std::move(*answer));
        pending->reply_dropped();
    });
    const bool delivered = channel.send(Stop{std::move(reply)});
    const bool reply_alive = pending->sent();
    if (!delivered) return pending->settle(util::err("connection supervisor unavailable"));
    // Since the stop signal is already up, a dropped reply or a timeout is answered with the
    // success text, unlike a reconcile, where both are errors.
    if (!reply_alive) return pending->settle(requested);
    pending->settle_after(channel.timers, channel.reply_timeout, requested);
}

void restart_stream(const ReconcileChannel& channel, const LogLine& log, ReconcileDone done) {
    auto copy = last_params_with_markets();
    if (!copy) return done(util::err("no prior subscription to restart"));
    log("restart-stream", "via=js");
    send_reconcile_cmd(channel, std::move(*copy), false, std::move(done));
}

void set_main_stream_wanted(bool wanted, const LogLine& log) {
    // The atomic exchange returns the previous value, so of two callers setting the same new value
    // only one logs the change.
    if (MAIN_STREAM_WANTED.exchange(wanted) != wanted) log("main-stream", wanted ? "wanted=true" : "wanted=false");
}

void reimage_after_unmute(std::string_view label, const ReconcileChannel& channel, const LogLine& log) {
    // The temporary lock ends with this statement, which lets the next call take it again. The
    // clocks stay cleared even when there are no markets to subscribe to.
    safe_lock_global()->clear_clocks();
    auto copy = last_params_with_markets();
    if (!copy) return;
    log("reimage", "reason=close-refused win=" + webview_watch_registry::normalise(label));
    send_reconcile_cmd(channel, std::move(*copy), true, [](util::Result<std::string>) {});
}

void print_to_steam_file(const std::optional<std::filesystem::path>& folder, std::string_view message) {
    if (!folder) return;
    const std::filesystem::path file = *folder / "streamData.txt";
    // O_APPEND places each write at the current end of the file, and the umask narrows the mode
    // when the file is created.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    std::string record(message);
    record.push_back('\n');
    // One write keeps the record whole beside other appenders.
    (void)!::write(fd, record.data(), record.size());
    ::close(fd);
}

std::optional<std::filesystem::path> desktop_folder() {
    const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
    // GLib owns the returned string, so it is copied into the path; null or empty means no folder
    // is known.
    if (desktop == nullptr || *desktop == '\0') return std::nullopt;
    return std::filesystem::path(desktop);
}

}  // namespace stream
