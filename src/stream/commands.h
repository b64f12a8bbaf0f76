#pragma once

#include "stream/reconcile_reply.h"
#include "stream/subscription_params.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace stream {

// Subscribes to `params`' markets: on the open connection, by a fresh dial, or parked.
// Answered exactly once.
struct Reconcile {
    SubscriptionParams params;
    ReconcileReply reply;
    // Subscribe again even when the market text equals the one in force.
    bool force = false;
};

// Drops a destroyed window's markets from the subscription union.
struct Deregister {
    std::string label;
};

// Closes the connection and forgets the subscription; answered "Stream stopped." when a
// reply is given.
struct Stop {
    std::optional<ReconcileReply> reply;
};

using ConnCmd = std::variant<Reconcile, Deregister, Stop>;

// The sending end of the supervisor's command channel; answers false once the supervisor
// has gone.
using CommandSender = std::function<bool(ConnCmd)>;

// CMD_TX: set once, by the setup hook; a second setting is ignored (and answers false).
bool set_command_sender(CommandSender sender);
bool has_command_sender();

#if KELVARIN_TEST_BUILD
// Test builds: sees every command handed to send_command, before the channel does.
void set_command_tap(std::function<void(const ConnCmd&)> tap);
#endif

// Sends when the channel exists; false when it does not or the supervisor has gone.
bool send_command(ConnCmd command);

}  // namespace stream
