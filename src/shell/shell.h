#pragma once

#include "shell/assets.h"
#include "shell/invocation.h"
#include "shell/window_options.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    // Test builds only: windows are created for, and driven by, a WebDriver session.
    bool automation = false;
};

// Our window shell over GTK 3 and WebKitGTK: labelled webview windows, the page bridge, the
// app asset scheme and event emission. Create it once, on the thread that runs the loop.
class Shell {
public:
    explicit Shell(ShellConfig config);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Commands whose names begin with "plugin:" belong to the shell; every other name goes to
    // the program's own command hook.
    void register_command(std::string name, CommandHandler handler);
    void set_command_hook(CommandHandler hook);
    void set_setup_hook(std::function<void(Shell&)> hook);
    void set_page_load_hook(std::function<void(const WebviewWindow&, PageLoadPhase)> hook);

    // Creates the configured windows, runs the setup hook and then the event loop until the
    // last window is gone or `quit` is called. Answers the process exit code.
    int run();
    void quit();

    // UI thread only.
    WebviewWindow& create_window(const WindowOptions& options);
    WebviewWindow* find_window(std::string_view label);
    std::vector<std::string> window_labels() const;
    std::size_t window_count() const { return windows_.size(); }

    // Any thread: delivered on the UI thread, in order, to the page's listeners.
    void emit(std::string event, Json payload);
    void emit_to(std::string label, std::string event, Json payload);

    const ShellConfig& config() const { return config_; }
    // Test builds: the web view a WebDriver session asks for (the first is the main window's).
    WebKitWebView* web_view_for_automation();
    void dispatch(const Invocation& invocation, const Reply& reply);

private:
    friend class WebviewWindow;
    void forget_window(const std::string& label);
    void notify_page_load(const WebviewWindow& window, PageLoadPhase phase);
    void deliver_event(const std::string* target, const std::string& event, const std::string& payload_json);
    void create_configured_windows();
    void run_setup_once();

    ShellConfig config_;
    WebKitWebContext* web_context_ = nullptr;
    std::map<std::string, std::unique_ptr<WebviewWindow>, std::less<>> windows_;
    std::map<std::string, CommandHandler, std::less<>> shell_commands_;
    CommandHandler command_hook_;
    std::function<void(Shell&)> setup_hook_;
    std::function<void(const WebviewWindow&, PageLoadPhase)> page_load_hook_;
    bool setup_done_ = false;
    bool quitting_ = false;
    int automation_windows_ = 0;
    int exit_code_ = 0;
};

}  // namespace shell
