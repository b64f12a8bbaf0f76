/*
 * Turns a reconcile into a command for the supervisor and settles the caller's callback once its
 * outcome is known. A PendingReply is shared between the reply inside the command and the timeout
 * started after the send.
 */
#include "stream/reconcile_request.h"

#include "core/async_runtime.h"
#include "stream/pending_reply.h"

namespace stream {

ReconcileChannel process_reconcile_channel() {
    return {
        .started = has_command_sender,
        .send = send_command,
        .timers = core::async_runtime().context().get_executor(),
        .reply_timeout = kReconcileReplyTimeout,
    };
}

void send_reconcile_cmd(const ReconcileChannel& channel, SubscriptionParams params, bool force, ReconcileDone done) {
    if (!channel.started()) return done(util::err("connection supervisor not started"));
    auto pending = std::make_shared<PendingReply>(std::move(done), util::err("reconcile superseded/cancelled"));
    ReconcileReply reply([pending](std::optional<util::Result<std::string>> answer) {
        if (answer) return pending->settle(std::move(*answer));
        pending->reply_dropped();
    });
    const bool delivered = channel.send(Reconcile{std::move(params), std::move(reply), force});
    const bool reply_alive = pending->sent();
    // Tested before reply_alive: a command that was not delivered may have dropped its reply too,
    // and the caller should then hear "unavailable", not "superseded". The timer starts only when
    // an answer can still come.
    if (!delivered) return pending->settle(util::err("connection supervisor unavailable"));
    if (!reply_alive) return pending->settle(util::err("reconcile superseded/cancelled"));
    pending->settle_after(channel.timers, channel.reply_timeout, util::err("reconcile timed out"));
}

}  // namespace stream
