/*
 * Puts together what the connection supervisor needs from the rest of the process and launches it
 * as a coroutine on one strand. Commands reach it through a queue on that strand; stream lines
 * leave it through a shared line stage, which is also told when a read has drained. The command
 * sender has to be accepted before anything is spawned.
 */
#include "stream/supervisor_startup.h"

#include "core/async_runtime.h"
#include "core/event_gate.h"
#include "core/shutdown_flags.h"
#include "config/identity.h"
#include "net/exchange_roots.h"
#include "stream/commands.h"
#include "stream/connection_log.h"
#include "stream/connection_supervisor.h"
#include "stream/dial.h"
#include "stream/stream_event_buffer.h"
#include "stream/stream_line_stage.h"

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/strand.hpp>

namespace stream {
namespace {

// A coroutine, so that a failure found before dialling is awaited like the result of a real dial.
// The error is taken by value because the body runs only once awaited, when the caller's string
// may be gone.
asio::awaitable<util::Result<util::Unit>> refuse_dial(std::string error) { co_return util::err(std::move(error)); }

// The root certificates are parsed at the first dial, on the supervisor's strand: start-up, on
// the UI thread, does not wait for them.
DialStream process_dial() {
    // Copies of the returned callable share this outer pointer, so a dialer made through one copy
    // is found by the others.
    auto dialer = std::make_shared<std::shared_ptr<StreamDialer>>();
    return [dialer](ConnectionSlots& slots, SubscriptionParams params, std::chrono::milliseconds timeout) {
        if (!*dialer) {
            const auto& roots = net::exchange_roots();
            // The dialer stays null here, so the next dial asks for the roots again.
            if (!roots) return refuse_dial(roots.error());
            *dialer = std::make_shared<StreamDialer>(*roots, process_dial_seams());
        }
        return (*dialer)->dial(slots, std::move(params), timeout);
    };
}

}  // namespace

void start_connection_supervisor(shell::WindowEvents& windows, std::function<void()> on_tick,
                                 std::function<void()> on_invalid_session) {
    asio::io_context& context = core::async_runtime().context();
    // The supervisor and its reading task share one strand: they touch the same TLS stream.
    const asio::any_io_executor strand = asio::make_strand(context);
    auto commands = std::make_shared<CommandQueue>(strand);
    // When the sender is not accepted, nothing is spawned: a supervisor would wait on a queue that
    // no sender feeds.
    if (!set_command_sender([commands](ConnCmd command) { return commands->push(std::move(command)); })) return;

    auto stage = std::make_shared<StreamLineStage>(append_stream_line);
    // `windows` is captured by reference and must outlive the supervisor. `sink` and
    // `read_drained` hold the same stage and keep it alive.
    SupervisorSeams seams{
        .clock = system_supervisor_clock(),
        .dial = process_dial(),
        .log = [](std::string_view event, std::string_view detail) { log_conn_event_inner(event, detail, false); },
        .emit = [&windows](std::string event,
                           nlohmann::json payload) { core::emit_all_safe(windows, std::move(event), std::move(payload)); },
        .sink = [stage](std::string_view line, bool urgent, MonoInstant arrived_at) { stage->add(line, urgent, arrived_at); },
        .read_drained = [stage] { stage->hand_over(); },
        .on_tick = std::move(on_tick),
        .on_invalid_session = std::move(on_invalid_session),
        .shutting_down = [] { return core::APP_IS_SHUTTING_DOWN.load(); },
        .version = std::string(config::kVersion),
    };
    asio::co_spawn(strand, connection_supervisor(std::move(seams), std::move(commands)), asio::detached);
}

}  // namespace stream
