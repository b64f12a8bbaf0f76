/*
 * Adapts the stream control commands to the functions that do the work: arguments are read from
 * JSON, the process-wide channel and log are supplied, and the result goes to the command's reply.
 * Subscribe, stop and restart are answered through a callback that may run later; the other
 * commands resolve with null at once.
 */
#include "stream/stream_command_bodies.h"

#include "core/async_runtime.h"
#include "stream/connection_log.h"
#include "stream/market_subscriptions.h"
#include "stream/stop_signal.h"
#include "stream/stream_commands.h"
#include "stream/stream_flags.h"

namespace stream {
namespace {

void log_line(std::string_view event, std::string_view detail) { log_conn_event_inner(event, detail, false); }

bool optional_flag(const shell::Json& args, const char* key) {
    const auto found = args.find(key);
    return found != args.end() && found->is_boolean() && found->get<bool>();
}

// Holds its own copy of the reply, because the callback can outlive the command call.
ReconcileDone answer_with(const shell::Reply& reply) {
    return [reply](util::Result<std::string> answer) {
        if (answer) return reply.resolve(*answer);
        reply.reject(answer.error());
    };
}

// The flag must be set before the notification: a waiter woken earlier would read false and go
// back to waiting, with the permit used up.
void raise_stop() {
    STOP_REQUESTED.store(true);
    STOP_NOTIFY().notify_one();
}

}  // namespace

void subscribe_market_command(const core::CommandCall& call, const shell::Reply& reply) {
    const shell::Json& args = call.args;
    const DirectSubscription request{
        .ssoid = args["ssoid"].get<std::string>(),
        .market_id = args["marketId"].get<std::string>(),
        .app_key = args["appKey"].get<std::string>(),
        .should_print = args["shouldPrint"].get<bool>(),
        .stream_url = args["streamUrl"].get<std::string>(),
        .stream_port = args["streamPort"].get<std::string>(),
        .should_log_to_file = optional_flag(args, "shouldLogToFile"),
    };
    subscribe_market(request, process_reconcile_channel(), log_line, answer_with(reply));
}

void stop_stream_command(const core::CommandCall&, const shell::Reply& reply) {
    ReconcileChannel channel = process_reconcile_channel();
    // A stop waits 10 s for its answer instead of the channel's usual 15 s.
    channel.reply_timeout = kStopReplyTimeout;
    stop_stream(channel, raise_stop, answer_with(reply));
}

void restart_stream_command(const core::CommandCall&, const shell::Reply& reply) {
    restart_stream(process_reconcile_channel(), log_line, answer_with(reply));
}

void set_main_stream_wanted_command(const core::CommandCall& call, const shell::Reply& reply) {
    set_main_stream_wanted(call.args["wanted"].get<bool>(), log_line);
    reply.resolve(nullptr);
}

void print_to_steam_file_command(const core::CommandCall& call, const shell::Reply& reply) {
    print_to_steam_file(desktop_folder(), call.args["messageToPrint"].get<std::string>());
    reply.resolve(nullptr);
}

// The registration lock is released at the end of the test, before the task is spawned. The label
// is captured by copy because the task may run after the caller's string is gone.
void reimage_if_registered(const std::string& label) {
    if (!lock_market_subscriptions()->contains(label)) return;
    core::async_runtime().spawn([label] { reimage_after_unmute(label, process_reconcile_channel(), log_line); });
}

}  // namespace stream
