/*
 * Unpacks a window's JSON arguments into a WindowRegistration and passes it to
 * register_window_markets together with three callbacks: the log, the capped-markets event and the
 * reconcile sender. The outcome comes back through one completion callback, which resolves or
 * rejects the command's reply.
 */
#include "stream/register_window_markets_command.h"

#include "core/event_gate.h"
#include "stream/connection_log.h"
#include "stream/window_registrations.h"

namespace stream {
namespace {

// A missing key, a null or a value of another type counts as false, so 1 or "true" does not switch
// the flag on.
bool optional_flag(const shell::Json& args, const char* key) {
    const auto found = args.find(key);
    return found != args.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

void register_window_markets_command(const core::CommandCall& call, const shell::Reply& reply) {
    const shell::Json& args = call.args;
    const WindowRegistration registration{
        .caller = call.caller,
        .window_label = args["windowLabel"].get<std::string>(),
        .market_ids = args["marketIds"].get<std::vector<std::string>>(),
        .app_key = args["appKey"].get<std::string>(),
        .ssoid = args["ssoid"].get<std::string>(),
        .stream_url = args["streamUrl"].get<std::string>(),
        .stream_port = args["streamPort"].get<std::string>(),
        .should_print = optional_flag(args, "shouldPrint"),
        .should_log_to_file = optional_flag(args, "shouldLogToFile"),
    };
    // Captured by reference below, so the window events must outlive each use of announce_capped.
    // The reply is captured by copy instead, because the answer can arrive after this function has
    // returned.
    shell::WindowEvents& windows = call.windows;
    const RegistrationSeams seams{
        .log = [](std::string_view event, std::string_view detail) { log_conn_event_inner(event, detail, false); },
        .announce_capped =
            [&windows](const std::vector<std::string>& capped) {
                core::emit_all_safe(windows, "stream-markets-capped", shell::Json(capped));
            },
        .reconcile =
            [](SubscriptionParams params, bool force, ReconcileDone done) {
                send_reconcile_cmd(process_reconcile_channel(), std::move(params), force, std::move(done));
            },
    };
    register_window_markets(registration, seams, [reply](util::Result<std::string> answer) {
        if (answer) return reply.resolve(*answer);
        reply.reject(answer.error());
    });
}

}  // namespace stream
