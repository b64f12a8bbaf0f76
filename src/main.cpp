/*
 * Starts the program: it prepares the process, builds the configuration, creates the shell,
 * attaches plugins and hooks, and hands control to shell.run(). The configuration and the
 * inhibitor handle are locals of main that the shell and its setup hook refer to, so both are
 * declared before the shell and destroyed after it. Plugins, hooks and the login host are all in
 * place before run() is called. A configuration or HTTP plugin that cannot be built ends the
 * process before that point.
 */
#include "app/altmenu.h"
#include "app/dispatcher.h"
#include "app/idle_inhibitor.h"
#include "app/panic_logger.h"
#include "app/startup_hooks.h"
#include "app/window_event_hook.h"
#include "app/process_environment.h"
#include "app/process_age.h"
#include "config/generated_context.h"
#include "config/http_scope.h"
#include "config/test_exchange.h"
#include "config/updater_settings.h"
#include "config/window_icon.h"
#include "shell/asset_table.h"
#include "shell/http_plugin.h"
#include "shell/modules/modules.h"
#include "shell/own_executable.h"
#include "shell/shell.h"
#include "shell/updater/updater.h"
#include "session/login_commands.h"
#include "session/shell_login_host.h"
#include "sounds/sound_scheme.h"
#include "stream/connection_log.h"
#include "util/stack_thread.h"
#include "windows/event_senders.h"
#include "windows/lifecycle.h"
#include "windows/window_policy.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;

// The compiled-in configuration is large; it is built on a thread with a roomy stack and
// joined before any window exists.
config::GeneratedContext build_context_or_exit() {
    std::optional<config::GeneratedContext> context;
    std::string failure;
    // The lambda writes to this function's locals by reference, which works because the thread is
    // joined before the call returns.
    const bool ran = util::run_on_thread_with_stack("context-build", kContextThreadStack, [&] {
        try {
            auto built = config::generate_context(shell::embedded_asset_table(), config::default_window_icon_rgba());
            if (built) {
                context.emplace(std::move(*built));
            } else {
                failure = built.error();
            }
        } catch (const std::exception& error) {
            // An exception that left the thread's function would end the process without this
            // message, so it becomes text and is reported below like an error result.
            failure = error.what();
        }
    });
    if (!ran) {
        std::fprintf(stderr, "unable to create thread with 8MiB stack\n");
        std::abort();
    }
    // Reached with an error result or a caught exception; in both cases `failure` holds the
    // reason.
    if (!context) {
        std::fprintf(stderr, "the generated window-shell context panicked during creation: %s\n", failure.c_str());
        std::exit(101);
    }
    return std::move(*context);
}

// Updates replace the running executable, checked against the compiled-in settings.
std::shared_ptr<shell::updater::Updater> start_updater(const config::GeneratedContext& context) {
    auto executable = shell::own_executable();
    // If the executable's path cannot be found, the updater is still created, with an empty path.
    return shell::updater::Updater::create(
        {config::updater_settings(), context.package.version, executable ? *executable : std::string()});
}

bool automation_requested([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#if KELVARIN_TEST_BUILD
    for (int i = 1; i < argc; ++i) {
        // The whole argument must match, so "--automation=1" does not count. Builds without the
        // test flag compile the loop out and always answer false.
        if (std::string_view(argv[i]) == "--automation") return true;
    }
#endif
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    app::install_panic_logger();
    // Comes before the inhibitor's child process is started, because a child receives its
    // environment at the moment it starts.
    app::prepare_process_environment();
    // Checked once the main window is made (the setup hook below): the child settles meanwhile.
    const app::StartedInhibitor inhibitor = app::start_idle_inhibitor();
    config::GeneratedContext context = build_context_or_exit();
    // Must come before the shell is constructed, which is where the window options are handed
    // over.
    for (auto& window : context.windows) window.devtools = false;

    // The shell gets a pointer to context.assets, not a copy, so `context` must stay alive and
    // unmoved for as long as the shell exists.
    shell::Shell shell({
        .product_name = context.product_name,
        .identifier = context.identifier,
        .version = context.package.version.to_string(),
        .content_security_policy = context.content_security_policy,
        .assets = &context.assets,
        .default_window_icon_rgba = context.default_window_icon_rgba,
        .default_window_icon_size = config::kWindowIconSize,
        .windows = context.windows,
        .permissions = context.permissions,
        .schemes = {custom_sounds::custom_sound_scheme()},
        .automation = automation_requested(argc, argv),
    });
    // HTTP from pages, opening links, updates, process control, OS facts, then our own altmenu.
    shell::HttpLimits http_limits;
#if KELVARIN_TEST_BUILD
    // Must be set before HttpPlugin::create below, which receives the limits.
    http_limits.test_ca_pem = config::test_exchange_ca_pem();
#endif
    auto http = shell::HttpPlugin::create(config::http_allow_list(), 2, http_limits);
    // Creation can fail, so it is checked before the result is dereferenced and moved into the
    // plugin; main then returns 1 without showing the shell's event loop anything.
    if (!http) {
        std::fprintf(stderr, "the HTTP plugin could not start: %s\n", http.error().c_str());
        return 1;
    }
    shell.register_plugin(shell::http_plugin(std::move(*http)));
    shell.register_plugin(shell::opener_plugin());
    shell.register_plugin(shell::updater_plugin(start_updater(context)));
    shell.register_plugin(shell::process_plugin());
    shell.register_plugin(shell::os_plugin());
    shell.register_plugin(altmenu::plugin());
    // Captures the shell by reference, as the page-load and window-event hooks do; it is a local
    // of main and outlives its own run().
    shell.set_command_hook([&shell](const shell::Invocation& call, const shell::Reply& reply) {
        app::dispatch_command(shell, call, reply);
    });
    // The shell makes the configured windows before this hook, so the main window's web process
    // starts while the inhibitor settles rather than after.
    shell.set_setup_hook([&inhibitor](shell::Shell& started) {
        app::check_idle_inhibitor(inhibitor, app::idle_inhibitor_settle());
        // Logged only when there is a detail to take, and after the check above, which waits for
        // the child to settle.
        if (auto outcome = app::take_power_assertion_detail()) stream::log_conn_event_inner("power-assertion", *outcome, false);
        app::setup_app(started);
    });
    shell.set_page_load_hook([&shell](const shell::WebviewWindow& window, shell::PageLoadPhase phase) {
        app::log_page_load(shell, window, phase);
    });
    // The hook is given a callback for closing the remaining windows, so it needs no reference to
    // the shell itself.
    shell.set_window_event_hook(app::window_event_hook([&shell] { app::close_remaining_windows(shell); }));
    shell.set_window_policy(windows::apply_window_policy);
    shell.set_event_sender_rule(windows::may_send_event);
    session::install_login_host(session::make_shell_login_host(shell));

    // Logged last before the loop, so the elapsed time it records includes the setup work above.
    stream::log_conn_event_inner("app-start", app::app_start_detail(context.package.version.to_string(), getpid(), app::ms_since_exec()), true);
    // The shell's return value becomes the exit status of the process.
    return shell.run();
}
