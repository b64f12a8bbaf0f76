#pragma once

#include "stream/commands.h"
#include "stream/subscription_params.h"
#include "util/result.h"

#include <asio/any_io_executor.hpp>

#include <chrono>
#include <functional>
#include <string>

namespace stream {

inline constexpr std::chrono::milliseconds kReconcileReplyTimeout{15000};

// Where a reconcile request goes and how long its answer is waited for.
struct ReconcileChannel {
    // Whether the supervisor's channel was ever set up.
    std::function<bool()> started;
    // False when the supervisor has gone.
    std::function<bool(ConnCmd)> send;
    asio::any_io_executor timers;
    std::chrono::milliseconds reply_timeout;
};

// CMD_TX, the async run time's timers and 15 s.
ReconcileChannel process_reconcile_channel();

using ReconcileDone = std::function<void(util::Result<std::string>)>;

// Sends a reconcile to the supervisor and hands `done` its answer, or "connection supervisor
// not started", "connection supervisor unavailable", "reconcile timed out" or "reconcile
// superseded/cancelled". Never blocks: `done` runs on the thread that settles the request.
void send_reconcile_cmd(const ReconcileChannel& channel, SubscriptionParams params, bool force, ReconcileDone done);

}  // namespace stream
