#include "stream/reconcile_request.h"

#include "app/async_runtime.h"

#include <asio/steady_timer.hpp>

#include <memory>
#include <mutex>

namespace stream {
namespace {

// The first of the answer, the time-out and the channel's refusal settles the request.
struct Pending {
    std::mutex mutex;
    bool settled = false;
    bool sending = true;
    bool dropped_while_sending = false;
    ReconcileDone done;

    void settle(util::Result<std::string> answer) {
        ReconcileDone take;
        {
            const std::lock_guard lock(mutex);
            if (settled) return;
            settled = true;
            take = std::move(done);
        }
        take(std::move(answer));
    }

    // A reply dropped inside the send is the channel refusing; the caller settles that.
    void reply_dropped() {
        {
            const std::lock_guard lock(mutex);
            if (sending) {
                dropped_while_sending = true;
                return;
            }
        }
        settle(util::err("reconcile superseded/cancelled"));
    }

    bool sent() {
        const std::lock_guard lock(mutex);
        sending = false;
        return !dropped_while_sending;
    }
};

}  // namespace

ReconcileChannel process_reconcile_channel() {
    return {
        .started = has_command_sender,
        .send = send_command,
        .timers = app::async_runtime().context().get_executor(),
        .reply_timeout = kReconcileReplyTimeout,
    };
}

void send_reconcile_cmd(const ReconcileChannel& channel, SubscriptionParams params, bool force, ReconcileDone done) {
    if (!channel.started()) return done(util::err("connection supervisor not started"));
    auto pending = std::make_shared<Pending>();
    pending->done = std::move(done);
    ReconcileReply reply([pending](std::optional<util::Result<std::string>> answer) {
        if (answer) return pending->settle(std::move(*answer));
        pending->reply_dropped();
    });
    const bool delivered = channel.send(Reconcile{std::move(params), std::move(reply), force});
    const bool reply_alive = pending->sent();
    if (!delivered) return pending->settle(util::err("connection supervisor unavailable"));
    if (!reply_alive) return pending->settle(util::err("reconcile superseded/cancelled"));

    auto timer = std::make_shared<asio::steady_timer>(channel.timers, channel.reply_timeout);
    timer->async_wait([timer, pending](const asio::error_code&) { pending->settle(util::err("reconcile timed out")); });
}

}  // namespace stream
