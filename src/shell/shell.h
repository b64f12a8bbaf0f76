#pragma once

#include "shell/assets.h"
#include "shell/custom_scheme.h"
#include "shell/invocation.h"
#include "shell/page_events.h"
#include "shell/permissions.h"
#include "shell/plugin.h"
#include "shell/window_event.h"
#include "shell/window_events.h"
#include "shell/window_hooks.h"
#include "shell/window_options.h"
#include "util/result.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace shell {

class WebviewWindow;

enum class PageLoadPhase { Started, Finished };

struct ShellConfig {
    std::string product_name;
    std::string identifier;
    std::string version;
    std::string content_security_policy;
    const Assets* assets = nullptr;
    // Square, 8-bit RGBA; empty for none.
    std::span<const std::uint8_t> default_window_icon_rgba;
    int default_window_icon_size = 0;
    std::vector<WindowOptions> windows;
    PermissionTable permissions;
    // The program's own schemes besides the app scheme, served to the app windows.
    std::vector<CustomScheme> schemes;
    // Test builds only: windows are created for, and driven by, a WebDriver session.
    bool automation = false;
};

// The event a page hears when its window is asked to close. A page that listens to it holds
// the close and finishes it itself (by destroying the window) when it is ready.
inline constexpr std::string_view kCloseRequestedEvent = "shell://close-requested";

// Our window shell over GTK 3 and WebKitGTK: labelled webview windows, the page bridge, the
// app asset scheme, permissions of the shell's own commands and event emission. Create it
// once, on the thread that runs the loop.
class Shell : public WindowEvents {
public:
    explicit Shell(ShellConfig config);
    ~Shell() override;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Commands whose names begin with "plugin:" belong to the shell and pass its permission
    // table; every other name goes to the program's own command hook.
    void register_command(std::string name, CommandHandler handler);
    // Plugins install in the order they are registered.
    void register_plugin(Plugin plugin);
    std::vector<std::string> plugin_names() const;
    void set_command_hook(CommandHandler hook);
    void set_setup_hook(std::function<void(Shell&)> hook);
    void set_page_load_hook(std::function<void(const WebviewWindow&, PageLoadPhase)> hook);
    void set_window_event_hook(std::function<void(const std::string& label, WindowEvent)> hook);
    // Adjusts the options of every window before it is created (the program's own policy).
    void set_window_policy(std::function<void(WindowOptions&)> policy);
    // Which window's pages may send which of the program's events (the shell's own names
    // never).
    void set_event_sender_rule(EventSenderRule rule);
    util::Result<util::Unit> may_page_send_event(std::string_view sender, std::string_view event) const;

    // Creates the configured windows, runs the setup hook and then the event loop until the
    // last window is gone or `exit` is called. Answers the process exit code.
    int run();
    void exit(int code);

    // UI thread only.
    util::Result<WebviewWindow*> create_window(WindowOptions options, WindowHooks hooks = {});
    WebviewWindow* find_window(std::string_view label);
    std::vector<std::string> window_labels() const;
    std::size_t window_count() const { return windows_.size(); }

    // Any thread: delivered on the UI thread, in order, to the pages' listeners. `source` is
    // the label of the window that sent the event; the native side sends with none.
    void emit(std::string event, Json payload, std::optional<std::string> source = std::nullopt);
    void emit_to(std::string label, std::string event, Json payload, std::optional<std::string> source = std::nullopt);

    // UI thread only: delivers at once (`target` null for every window).
    void emit_now(const std::string* target, const std::string* source, const std::string& event,
                  const Json& payload) override;
    void emit_json_now(const std::string* target, const std::string* source, const std::string& event,
                       const std::string& payload_json) override;
    // Any thread: the labels of the open windows.
    std::vector<std::string> open_window_labels() const override;

    // What pages listen to, as they tell the shell (UI thread).
    std::uint64_t add_page_listener(const std::string& label, const std::string& event);
    void remove_page_listener(const std::string& label, std::uint64_t id);
    bool page_listens(std::string_view label, std::string_view event) const;

    const ShellConfig& config() const { return config_; }
    void dispatch(const Invocation& invocation, const Reply& reply);
    // Test builds: the web view a WebDriver session asks for (the first is the main window's).
    WebKitWebView* web_view_for_automation();

private:
    friend class WebviewWindow;
    struct PageListener {
        std::string label;
        std::string event;
    };

    bool close_requested(const WebviewWindow& window);
    void window_destroyed(const std::string& label);
    void report_window_event(const std::string& label, WindowEvent event);
    void notify_page_load(const WebviewWindow& window, PageLoadPhase phase);
    void deliver_event(const std::string* target, const std::string* source, const std::string& event,
                       const std::string& payload_json);
    void create_configured_windows();
    void run_setup_once();
    WebKitWebContext* context_for(const WindowOptions& options);

    ShellConfig config_;
    WebKitWebContext* web_context_ = nullptr;
    WebKitWebContext* ephemeral_context_ = nullptr;
    std::map<std::string, std::unique_ptr<WebviewWindow>, std::less<>> windows_;
    mutable std::mutex open_labels_mutex_;
    std::vector<std::string> open_labels_;
    std::map<std::string, CommandHandler, std::less<>> shell_commands_;
    std::vector<Plugin> plugins_;
    std::map<std::uint64_t, PageListener> page_listeners_;
    std::uint64_t next_listener_id_ = 1;
    CommandHandler command_hook_;
    std::function<void(Shell&)> setup_hook_;
    std::function<void(const WebviewWindow&, PageLoadPhase)> page_load_hook_;
    std::function<void(const std::string&, WindowEvent)> window_event_hook_;
    std::function<void(WindowOptions&)> window_policy_;
    EventSenderRule event_sender_rule_;
    bool setup_done_ = false;
    bool quitting_ = false;
    int exit_code_ = 0;
    int automation_windows_ = 0;
};

}  // namespace shell
