#pragma once

#include "shell/shell.h"

#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace shell {

// One labelled GTK window holding one webview. Owned by the shell; lives on the UI thread.
class WebviewWindow {
public:
    WebviewWindow(Shell& shell, WebKitWebContext* context, const WindowOptions& options,
                  bool controlled_by_automation);
    ~WebviewWindow();
    WebviewWindow(const WebviewWindow&) = delete;
    WebviewWindow& operator=(const WebviewWindow&) = delete;

    const std::string& label() const { return options_.label; }
    const WindowOptions& options() const { return options_; }
    GtkWindow* gtk_window() const;
    WebKitWebView* web_view() const { return web_view_; }

    void load(const std::string& url);
    void show();
    void close();
    void run_script(const std::string& script);

private:
    static void on_destroy(GtkWidget*, void* self);
    void build_window();
    void attach_bridge();

    Shell& shell_;
    WindowOptions options_;
    std::string invoke_key_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* web_view_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    unsigned long bridge_handler_id_ = 0;
    bool destroyed_ = false;
};

}  // namespace shell
