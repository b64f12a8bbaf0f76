#include "shell/shell.h"

#include "shell/app_origin.h"
#include "shell/bridge_script.h"
#include "shell/core_commands.h"
#include "shell/ui_thread.h"
#include "shell/web_context.h"
#include "shell/webview_window.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <exception>

namespace shell {
namespace {

std::string command_not_found(std::string_view name) { return "command " + std::string(name) + " not found"; }

std::string payload_text(const Json& payload) {
    return payload.dump(-1, ' ', false, Json::error_handler_t::replace);
}

#if KELVARIN_TEST_BUILD
WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer data) {
    auto& shell = *static_cast<Shell*>(data);
    return shell.web_view_for_automation();
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto& shell = *static_cast<Shell*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, shell.config().product_name.c_str());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), data);
}
#endif

void set_default_window_icon(std::span<const std::uint8_t> rgba, int size) {
    if (size <= 0 || rgba.size() != static_cast<std::size_t>(size) * size * 4) return;
    GdkPixbuf* icon = gdk_pixbuf_new_from_data(rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, size, size, size * 4,
                                               nullptr, nullptr);
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);
}

}  // namespace

Shell::Shell(ShellConfig config) : config_(std::move(config)) {
    gtk_init(nullptr, nullptr);
    adopt_ui_thread();
    web_context_ = create_web_context(config_);
    set_default_window_icon(config_.default_window_icon_rgba, config_.default_window_icon_size);
    register_core_commands(*this);
}

Shell::~Shell() {
    windows_.clear();
    g_object_unref(web_context_);
}

void Shell::register_command(std::string name, CommandHandler handler) {
    shell_commands_.insert_or_assign(std::move(name), std::move(handler));
}

void Shell::set_command_hook(CommandHandler hook) { command_hook_ = std::move(hook); }

void Shell::set_setup_hook(std::function<void(Shell&)> hook) { setup_hook_ = std::move(hook); }

void Shell::set_page_load_hook(std::function<void(const WebviewWindow&, PageLoadPhase)> hook) {
    page_load_hook_ = std::move(hook);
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
    if (!quitting_) gtk_main();
    return exit_code_;
}

void Shell::quit() {
    if (quitting_) return;
    quitting_ = true;
    if (gtk_main_level() > 0) gtk_main_quit();
}

WebKitWebView* Shell::web_view_for_automation() {
    if (!setup_done_) {
        create_configured_windows();
        run_setup_once();
        if (!windows_.empty()) return windows_.begin()->second->web_view();
    }
    WindowOptions blank;
    blank.label = "automation-" + std::to_string(++automation_windows_);
    blank.title = config_.product_name;
    return create_window(blank).web_view();
}

void Shell::create_configured_windows() {
    for (const auto& options : config_.windows) {
        if (options.create) create_window(options);
    }
}

void Shell::run_setup_once() {
    if (setup_done_) return;
    setup_done_ = true;
    if (setup_hook_) setup_hook_(*this);
}

WebviewWindow& Shell::create_window(const WindowOptions& options) {
    // A label names one window; asking again brings that window forward.
    if (auto* existing = find_window(options.label)) {
        existing->show();
        return *existing;
    }
    auto window = std::make_unique<WebviewWindow>(*this, web_context_, options, config_.automation);
    auto& created = *window;
    windows_.emplace(options.label, std::move(window));
    if (!options.url.empty()) created.load(is_app_url(options.url) ? options.url : app_url(options.url));
    if (options.visible) created.show();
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

void Shell::forget_window(const std::string& label) {
    windows_.erase(label);
    if (windows_.empty() && setup_done_) quit();
}

void Shell::notify_page_load(const WebviewWindow& window, PageLoadPhase phase) {
    if (page_load_hook_) page_load_hook_(window, phase);
}

void Shell::emit(std::string event, Json payload) {
    post_to_ui([this, event = std::move(event), text = payload_text(payload)] { deliver_event(nullptr, event, text); });
}

void Shell::emit_to(std::string label, std::string event, Json payload) {
    post_to_ui([this, label = std::move(label), event = std::move(event), text = payload_text(payload)] {
        deliver_event(&label, event, text);
    });
}

void Shell::deliver_event(const std::string* target, const std::string& event, const std::string& payload_json) {
    const std::string script = event_dispatch_script(event, target, payload_json);
    if (target) {
        if (auto* window = find_window(*target)) window->run_script(script);
        return;
    }
    for (const auto& [label, window] : windows_) window->run_script(script);
}

void Shell::dispatch(const Invocation& invocation, const Reply& reply) {
    try {
        if (invocation.command.starts_with("plugin:")) {
            const auto found = shell_commands_.find(invocation.command);
            if (found == shell_commands_.end()) return reply.reject(command_not_found(invocation.command));
            return found->second(invocation, reply);
        }
        if (!command_hook_) return reply.reject(command_not_found(invocation.command));
        command_hook_(invocation, reply);
    } catch (const std::exception& error) {
        reply.reject(error.what());
    }
}

}  // namespace shell
