#pragma once

#include "shell/shell.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace shell {

// One labelled GTK window holding one webview. Owned by the shell; lives on the UI thread.
class WebviewWindow {
public:
    // Takes `context` over when the options ask for storage of the window's own.
    WebviewWindow(Shell& shell, WebKitWebContext* context, const WindowOptions& options,
                  bool controlled_by_automation, WindowHooks hooks = {});
    ~WebviewWindow();
    WebviewWindow(const WebviewWindow&) = delete;
    WebviewWindow& operator=(const WebviewWindow&) = delete;

    const std::string& label() const { return options_.label; }
    const WindowOptions& options() const { return options_; }
    const WindowHooks& hooks() const { return hooks_; }
    GtkWindow* gtk_window() const;
    WebKitWebView* web_view() const { return web_view_; }

    int scale_factor() const;
    Json physical_size() const;
    Json physical_position() const;

    void load(const std::string& url);
    void show();
    // Asks to close: the close-requested flow runs, and a page that listens may hold it.
    void close();
    // Closes at once, with no close-requested flow.
    void destroy();
    void toggle_maximize();
    void start_move_drag();
    void set_always_on_top(bool on);
    void set_min_size(std::optional<std::pair<int, int>> size);
    void run_script(const std::string& script);
    // The address of the page the main frame shows (empty before the first load).
    std::string_view page_uri() const;
    // Every cookie of the webview's store; `done` runs on the UI thread.
    void list_cookies(std::function<void(util::Result<std::vector<WebCookie>>)> done);

private:
    static void on_destroy(GtkWidget*, void* self);
    void build_window();
    void attach_bridge();
    void apply_size_hints();
    void keep_inside_work_area();
    void report_focus();
    void report_geometry();
    void report_scale();

    Shell& shell_;
    WindowOptions options_;
    WindowHooks hooks_;
    std::string invoke_key_;
    GtkWidget* window_ = nullptr;
    // Held only for a window with storage of its own.
    WebKitWebContext* own_context_ = nullptr;
    WebKitWebView* web_view_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    unsigned long bridge_handler_id_ = 0;
    bool destroyed_ = false;
    Json last_size_;
    Json last_position_;
};

}  // namespace shell
