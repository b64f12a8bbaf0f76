/*
 * Runs the program's labelled webview windows and carries traffic between their pages and native
 * code. Page commands come in through dispatch, which sends them to a registered shell command or
 * to the program's hook; events go out through deliver_event as a script run in each window that
 * hears them. The constructor readies GTK and the web context, then run() creates the configured
 * windows, runs the setup hook once and enters the main loop until exit() stops it. Windows,
 * listeners and hooks carry no lock and belong to the UI thread; only the list of open labels is
 * mirrored under a mutex for other threads.
 */
#include "shell/shell.h"

#include "shell/app_origin.h"
#include "shell/bridge_script.h"
#include "shell/event_recipients.h"
#include "shell/modules/modules.h"
#include "shell/ui_thread.h"
#include "shell/web_context.h"
#include "shell/webview_window.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <exception>

namespace shell {
namespace {

std::string command_not_found(std::string_view name) { return "command " + std::string(name) + " not found"; }

// Compact, single-line JSON. Invalid UTF-8 in a string becomes the replacement character, where
// the default handler would throw.
std::string payload_text(const Json& payload) { return payload.dump(-1, ' ', false, Json::error_handler_t::replace); }

void set_default_window_icon(std::span<const std::uint8_t> rgba, int size) {
    // The buffer must hold exactly four bytes per pixel, so size 32 needs 32 * 32 * 4 = 4096
    // bytes; anything else leaves GTK's default icon untouched.
    if (size <= 0 || rgba.size() != static_cast<std::size_t>(size) * size * 4) return;
    // The pixbuf borrows the pixels and has no destroy callback, so the configured bytes must stay
    // alive as long as GTK keeps the icon.
    GdkPixbuf* icon =
        gdk_pixbuf_new_from_data(rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, size, size, size * 4, nullptr, nullptr);
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);
}

#if KELVARIN_TEST_BUILD
WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer data) {
    return static_cast<Shell*>(data)->web_view_for_automation();
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto& shell = *static_cast<Shell*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, shell.config().product_name.c_str());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    // The Shell pointer travels on as signal data, so each web view the session asks for is made
    // by web_view_for_automation.
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), data);
}
#endif

}  // namespace

// The order matters: GTK must be initialised before the icon and web context are made, and the
// modules come last because they receive a shell whose members are ready. The constructing thread
// becomes the UI thread.
Shell::Shell(ShellConfig config) : config_(std::move(config)) {
    gtk_init(nullptr, nullptr);
    adopt_ui_thread();
    web_context_ = create_web_context(config_, WebContextStorage::Persistent);
    set_default_window_icon(config_.default_window_icon_rgba, config_.default_window_icon_size);
    register_shell_modules(*this);
}

Shell::~Shell() {
    // Windows go first, while the contexts they were created with are still referenced here.
    windows_.clear();
    g_object_unref(web_context_);
    if (ephemeral_context_) g_object_unref(ephemeral_context_);
}

void Shell::register_command(std::string name, CommandHandler handler) {
    // Registering a name again replaces its earlier handler.
    shell_commands_.insert_or_assign(std::move(name), std::move(handler));
}

void Shell::register_plugin(Plugin plugin) {
    // Install runs before the plugin joins the list, so a window created inside install does not
    // reach this plugin's own on_window_created.
    if (plugin.install) plugin.install(*this);
    plugins_.push_back(std::move(plugin));
}

std::vector<std::string> Shell::plugin_names() const {
    std::vector<std::string> names;
    for (const auto& plugin : plugins_) names.push_back(plugin.name);
    return names;
}

void Shell::set_command_hook(CommandHandler hook) { command_hook_ = std::move(hook); }

void Shell::set_setup_hook(std::function<void(Shell&)> hook) { setup_hook_ = std::move(hook); }

void Shell::set_page_load_hook(std::function<void(const WebviewWindow&, PageLoadPhase)> hook) {
    page_load_hook_ = std::move(hook);
}

void Shell::set_window_event_hook(std::function<void(const std::string&, WindowEvent)> hook) {
    window_event_hook_ = std::move(hook);
}

void Shell::set_window_policy(std::function<void(WindowOptions&)> policy) { window_policy_ = std::move(policy); }

void Shell::set_event_sender_rule(EventSenderRule rule) { event_sender_rule_ = std::move(rule); }

util::Result<util::Unit> Shell::may_page_send_event(std::string_view sender, std::string_view event) const {
    // The qualification selects the free function; an unqualified name would find this member
    // instead.
    return shell::may_page_send_event(sender, event, event_sender_rule_);
}

int Shell::run() {
#if KELVARIN_TEST_BUILD
    if (config_.automation) {
        // The driver asks for the first web view; the configured windows are made then.
        webkit_web_context_set_automation_allowed(web_context_, TRUE);
        g_signal_connect(web_context_, "automation-started", G_CALLBACK(on_automation_started), this);
    } else {
        create_configured_windows();
        run_setup_once();
    }
#else
    create_configured_windows();
    run_setup_once();
#endif
    // A setup hook may already have called exit(). No loop was running to quit then, so entering
    // gtk_main here would ignore that request.
    if (!quitting_) gtk_main();
    return exit_code_;
}

void Shell::exit(int code) {
    // A later call can still change the code, but the loop is asked to quit just once.
    exit_code_ = code;
    if (quitting_) return;
    quitting_ = true;
    if (gtk_main_level() > 0) gtk_main_quit();
}

WebKitWebView* Shell::web_view_for_automation() {
    // The first request does the start-up work that run() put off in automation. windows_ is
    // ordered by label, so the view returned is that of the lowest label; with no configured
    // window, control falls through to a blank one labelled "automation-1".
    if (!setup_done_) {
        create_configured_windows();
        run_setup_once();
        if (!windows_.empty()) return windows_.begin()->second->web_view();
    }
    WindowOptions blank;
    blank.label = "automation-" + std::to_string(++automation_windows_);
    blank.title = config_.product_name;
    auto created = create_window(blank);
    return created ? (*created)->web_view() : nullptr;
}

void Shell::create_configured_windows() {
    for (const auto& options : config_.windows) {
        if (!options.create) continue;
        // A window that cannot be created is reported and skipped, and the remaining ones are
        // still tried.
        if (auto created = create_window(options); !created) std::fprintf(stderr, "[WARN] %s\n", created.error().c_str());
    }
}

void Shell::run_setup_once() {
    if (setup_done_) return;
    // Set before the hook runs, so a nested call cannot run it twice and window_destroyed already
    // counts setup as done if the hook closes the last window.
    setup_done_ = true;
    if (setup_hook_) setup_hook_(*this);
}

WebKitWebContext* Shell::context_for(const WindowOptions& options) {
    if (!options.incognito) return web_context_;
    // Made on first use and then shared, so incognito windows see one another's session until the
    // shell is destroyed.
    if (!ephemeral_context_) ephemeral_context_ = create_web_context(config_, WebContextStorage::Ephemeral);
    return ephemeral_context_;
}

util::Result<WebviewWindow*> Shell::create_window(WindowOptions options, WindowHooks hooks) {
    // The policy may rewrite the label, so it has to run before the duplicate check.
    if (window_policy_) window_policy_(options);
    if (find_window(options.label)) return util::err("a window with label \"" + options.label + "\" already exists");
    const bool isolated = options.isolated_storage;
    // Isolated storage takes precedence over incognito and gets a fresh context for this window
    // instead of the shared ephemeral one.
    WebKitWebContext* context = isolated ? create_web_context(config_, WebContextStorage::Ephemeral) : context_for(options);
    // The automation argument is true only for windows on the persistent context.
    auto window = std::make_unique<WebviewWindow>(*this, context, options,
                                                  config_.automation && !options.incognito && !isolated, std::move(hooks));
    auto* created = window.get();
    // The window is findable by label before plugins and page loading run, so their callbacks can
    // look it up. The map owns it; the returned pointer is good only until window_destroyed erases
    // the entry.
    windows_.emplace(options.label, std::move(window));
    {
        std::lock_guard lock(open_labels_mutex_);
        open_labels_.push_back(options.label);
    }
    // Plugins are told before the first load and before the window is shown, so what they set up
    // is in place when the page starts.
    for (const auto& plugin : plugins_) {
        if (plugin.on_window_created) plugin.on_window_created(*created);
    }
    if (!options.url.empty()) created->load(is_app_url(options.url) ? options.url : app_url(options.url));
    if (options.visible) created->show();
    return created;
}

WebviewWindow* Shell::find_window(std::string_view label) {
    const auto found = windows_.find(label);
    return found == windows_.end() ? nullptr : found->second.get();
}

std::vector<std::string> Shell::window_labels() const {
    std::vector<std::string> labels;
    labels.reserve(windows_.size());
    for (const auto& [label, window] : windows_) labels.push_back(label);
    return labels;
}

std::uint64_t Shell::add_page_listener(const std::string& label, const std::string& event) {
    // Ids start at 1 and are not reused when a listener is removed, so an old id cannot hit a
    // newer listener.
    const auto id = next_listener_id_++;
    page_listeners_.emplace(id, PageListener{label, event});
    return id;
}

void Shell::remove_page_listener(const std::string& label, std::uint64_t id) {
    const auto found = page_listeners_.find(id);
    // The label must match too, so one window cannot remove another's listener by its id. Unknown
    // ids are ignored.
    if (found != page_listeners_.end() && found->second.label == label) page_listeners_.erase(found);
}

bool Shell::page_listens(std::string_view label, std::string_view event) const {
    for (const auto& [id, listener] : page_listeners_) {
        if (listener.label == label && listener.event == event) return true;
    }
    return false;
}

// Answers whether the close may go ahead. The native hooks run either way; if the page listens for
// the event, it is told and the answer is false, which leaves the closing to the page. emit_to
// only queues the event, so the page hears it after this returns.
bool Shell::close_requested(const WebviewWindow& window) {
    if (window.hooks().close_requested) window.hooks().close_requested();
    report_window_event(window.label(), WindowEvent::CloseRequested);
    if (!page_listens(window.label(), kCloseRequestedEvent)) return true;
    emit_to(window.label(), std::string(kCloseRequestedEvent), nullptr);
    return false;
}

void Shell::window_destroyed(const std::string& label) {
    const std::string gone = label;  // the window, and the label it owns, go first
    windows_.erase(gone);
    {
        std::lock_guard lock(open_labels_mutex_);
        std::erase(open_labels_, gone);
    }
    // Without this, a later window with the same label would inherit the old page's listeners and
    // could have its close held by them.
    std::erase_if(page_listeners_, [&](const auto& entry) { return entry.second.label == gone; });
    report_window_event(gone, WindowEvent::Destroyed);
    // The check follows the Destroyed report, so a hook that opens another window there keeps the
    // loop running. Before setup is done an empty map does not quit. Passing exit_code_ keeps a
    // code set earlier.
    if (windows_.empty() && setup_done_) exit(exit_code_);
}

void Shell::report_window_event(const std::string& label, WindowEvent event) {
    if (window_event_hook_) window_event_hook_(label, event);
}

void Shell::notify_page_load(const WebviewWindow& window, PageLoadPhase phase) {
    if (page_load_hook_) page_load_hook_(window, phase);
}

void Shell::emit(std::string event, Json payload, std::optional<std::string> source) {
    // The payload is turned into text on the calling thread and the strings move into the task, so
    // nothing of the caller's is read later. The task holds a bare pointer to the shell, which
    // must outlive it.
    post_to_ui([this, event = std::move(event), text = payload_text(payload), source = std::move(source)] {
        deliver_event(nullptr, source ? &*source : nullptr, event, text);
    });
}

void Shell::emit_to(std::string label, std::string event, Json payload, std::optional<std::string> source) {
    post_to_ui([this, label = std::move(label), event = std::move(event), text = payload_text(payload),
                source = std::move(source)] { deliver_event(&label, source ? &*source : nullptr, event, text); });
}

void Shell::emit_now(const std::string* target, const std::string* source, const std::string& event,
                     const Json& payload) {
    // This bypasses the queue, so it overtakes events that emit or emit_to has posted but the loop
    // has not yet delivered.
    deliver_event(target, source, event, payload_text(payload));
}

void Shell::emit_json_now(const std::string* target, const std::string* source, const std::string& event,
                          const std::string& payload_json) {
    deliver_event(target, source, event, payload_json);
}

std::vector<std::string> Shell::open_window_labels() const {
    std::lock_guard lock(open_labels_mutex_);
    return open_labels_;
}

void Shell::deliver_event(const std::string* target, const std::string* source, const std::string& event,
                          const std::string& payload_json) {
    // The script is built once and reused; hears_event decides for each window from its label,
    // current page address and the target.
    const std::string script = event_dispatch_script(event, target, source, payload_json);
    for (const auto& [label, window] : windows_) {
        if (hears_event(label, window->page_uri(), target)) window->run_script(script);
    }
}

void Shell::dispatch(const Invocation& invocation, const Reply& reply) {
    try {
        if (invocation.command.starts_with("plugin:")) {
            // The bridge answers app pages only, so every call here comes from one.
            auto allowed = config_.permissions.authorise(invocation.command, invocation.window_label, true);
            if (!allowed) return reply.reject(allowed.error());
            const auto found = shell_commands_.find(invocation.command);
            if (found == shell_commands_.end()) return reply.reject(command_not_found(invocation.command));
            return found->second(invocation, reply);
        }
        if (!command_hook_) return reply.reject(command_not_found(invocation.command));
        command_hook_(invocation, reply);
    } catch (const std::exception& error) {
        // Covers only what is thrown before the handler returns; work a handler finishes later
        // must reject through its own reply.
        reply.reject(error.what());
    }
}

}  // namespace shell
