#include "shell/webview_window.h"

#include "shell/app_origin.h"
#include "shell/bridge_script.h"
#include "shell/browser_args.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <memory>

namespace shell {
namespace {

void set_feature(WebKitSettings* settings, std::string_view identifier, bool enabled) {
    WebKitFeatureList* features = webkit_settings_get_all_features();
    for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
        WebKitFeature* feature = webkit_feature_list_get(features, i);
        if (identifier == webkit_feature_get_identifier(feature)) {
            webkit_settings_set_feature_enabled(settings, feature, enabled);
            break;
        }
    }
    webkit_feature_list_unref(features);
}

WebKitSettings* settings_for(const WindowOptions& options, const BrowserArgEffects& effects) {
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(settings, options.devtools.value_or(false));
    webkit_settings_set_enable_javascript(settings, options.javascript_enabled);
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
    webkit_settings_set_media_playback_requires_user_gesture(settings, !effects.autoplay_without_gesture);
    if (effects.keep_timers_in_background) {
        set_feature(settings, "HiddenPageDOMTimerThrottling", false);
        set_feature(settings, "DOMTimersThrottling", false);
    }
    if (effects.keep_rendering_in_background) {
        set_feature(settings, "HiddenPageCSSAnimationSuspension", false);
    }
    if (options.user_agent) webkit_settings_set_user_agent(settings, options.user_agent->c_str());
#if KELVARIN_TEST_BUILD
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
#endif
    return settings;
}

GdkRGBA to_gdk(const Rgba& colour) {
    return GdkRGBA{colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0};
}

void paint_window_background(GtkWidget* window, const Rgba& colour) {
    char css[96];
    std::snprintf(css, sizeof css, "window { background-color: rgba(%d,%d,%d,%.3f); }", colour.red,
                  colour.green, colour.blue, colour.alpha / 255.0);
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

// The page's answer envelope: {"ok":true,"value":…} or {"ok":false,"error":"…"}.
std::string reply_envelope(bool ok, const std::string& json_or_error) {
    if (ok) return "{\"ok\":true,\"value\":" + json_or_error + "}";
    return "{\"ok\":false,\"error\":" + Json(json_or_error).dump(-1, ' ', false, Json::error_handler_t::replace) + "}";
}

// Reply values live in a context of our own: the context a message arrives in belongs to
// WebKit and may not outlast the message.
JSCContext* reply_context() {
    static JSCContext* context = jsc_context_new();
    return context;
}

class PageReply {
public:
    explicit PageReply(WebKitScriptMessageReply* reply) : reply(webkit_script_message_reply_ref(reply)) {}
    ~PageReply() { webkit_script_message_reply_unref(reply); }
    PageReply(const PageReply&) = delete;
    PageReply& operator=(const PageReply&) = delete;

    WebKitScriptMessageReply* const reply;
};

Reply::Deliver deliverer_for(WebKitScriptMessageReply* reply) {
    auto page = std::make_shared<PageReply>(reply);
    return [page](bool ok, std::string body) {
        const std::string envelope = reply_envelope(ok, body);
        JSCValue* value = jsc_value_new_string(reply_context(), envelope.c_str());
        webkit_script_message_reply_return_value(page->reply, value);
        g_object_unref(value);
    };
}

struct BridgeTarget {
    Shell* shell;
    std::string label;
    std::string invoke_key;
    WebKitWebView** web_view;
};

gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                           gpointer data) {
    const auto& target = *static_cast<const BridgeTarget*>(data);
    const Reply answer(deliverer_for(reply));
    const char* uri = *target.web_view ? webkit_web_view_get_uri(*target.web_view) : nullptr;
    if (!uri || !is_app_url(uri)) {
        answer.reject("BLOCKED|the bridge serves only the program's own pages");
        return TRUE;
    }
    Json request;
    if (jsc_value_is_string(message)) {
        char* text = jsc_value_to_string(message);
        request = Json::parse(text, nullptr, false);
        g_free(text);
    }
    if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
        answer.reject("malformed bridge message");
        return TRUE;
    }
    if (!request.contains("key") || request["key"] != target.invoke_key) {
        answer.reject("BLOCKED|bridge message not sent by this window's page");
        return TRUE;
    }
    Json args = request.value("args", Json::object());
    if (args.is_null()) args = Json::object();
    target.shell->dispatch({target.label, request["cmd"].get<std::string>(), std::move(args)}, answer);
    return TRUE;
}

std::string random_invoke_key() {
    char* uuid = g_uuid_string_random();
    std::string key(uuid);
    g_free(uuid);
    return key;
}

}  // namespace

WebviewWindow::WebviewWindow(Shell& shell, WebKitWebContext* context, const WindowOptions& options,
                             bool controlled_by_automation)
    : shell_(shell), options_(options), invoke_key_(random_invoke_key()) {
    const BrowserArgEffects effects = interpret_browser_args(options_.additional_browser_args);
    content_ = webkit_user_content_manager_new();
    WebKitSettings* settings = settings_for(options_, effects);
    WebKitWebsitePolicies* policies = webkit_website_policies_new_with_policies(
        "autoplay", effects.autoplay_without_gesture ? WEBKIT_AUTOPLAY_ALLOW : WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND,
        nullptr);
    web_view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                             content_, "settings", settings, "website-policies", policies,
                                             "is-controlled-by-automation", controlled_by_automation, nullptr));
    g_object_ref_sink(web_view_);
    g_object_unref(settings);
    g_object_unref(policies);
    attach_bridge();
    build_window();
}

WebviewWindow::~WebviewWindow() {
    if (!destroyed_ && window_) {
        destroyed_ = true;
        g_signal_handlers_disconnect_by_data(window_, this);
        gtk_widget_destroy(window_);
    }
    g_signal_handler_disconnect(content_, bridge_handler_id_);
    g_signal_handlers_disconnect_by_data(web_view_, this);
    g_object_unref(web_view_);
    g_object_unref(content_);
}

GtkWindow* WebviewWindow::gtk_window() const { return GTK_WINDOW(window_); }

void WebviewWindow::attach_bridge() {
    auto* target = new BridgeTarget{&shell_, options_.label, invoke_key_, &web_view_};
    const std::string handler(kBridgeHandlerName);
    webkit_user_content_manager_register_script_message_handler_with_reply(content_, handler.c_str(), nullptr);
    bridge_handler_id_ = g_signal_connect_data(content_, ("script-message-with-reply-received::" + handler).c_str(),
                          G_CALLBACK(on_bridge_message), target,
                          [](gpointer data, GClosure*) { delete static_cast<BridgeTarget*>(data); },
                          GConnectFlags(0));

    // Only our own pages, and only their top frame, get the bridge.
    const std::string origin_pattern = std::string(kAppOrigin) + "/*";
    const char* allow[] = {origin_pattern.c_str(), nullptr};
    const std::string source = bridge_script(options_.label, invoke_key_);
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);

    // A page's window.close(), or a WebDriver closing the window.
    g_signal_connect(web_view_, "close", G_CALLBACK(+[](WebKitWebView*, gpointer self) {
                         static_cast<WebviewWindow*>(self)->close();
                     }),
                     this);
    g_signal_connect(web_view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                         auto* window = static_cast<WebviewWindow*>(self);
                         if (event == WEBKIT_LOAD_STARTED) window->shell_.notify_page_load(*window, PageLoadPhase::Started);
                         if (event == WEBKIT_LOAD_FINISHED) window->shell_.notify_page_load(*window, PageLoadPhase::Finished);
                     }),
                     this);
}

void WebviewWindow::build_window() {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_title(window, options_.title.c_str());
    gtk_window_set_default_size(window, options_.width, options_.height);
    GdkGeometry hints{};
    int hint_mask = 0;
    if (options_.min_width || options_.min_height) {
        hints.min_width = options_.min_width.value_or(0);
        hints.min_height = options_.min_height.value_or(0);
        hint_mask |= GDK_HINT_MIN_SIZE;
    }
    if (options_.max_width || options_.max_height) {
        hints.max_width = options_.max_width.value_or(G_MAXINT16);
        hints.max_height = options_.max_height.value_or(G_MAXINT16);
        hint_mask |= GDK_HINT_MAX_SIZE;
    }
    if (hint_mask) gtk_window_set_geometry_hints(window, nullptr, &hints, GdkWindowHints(hint_mask));
    if (options_.x && options_.y) gtk_window_move(window, *options_.x, *options_.y);
    if (options_.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(window, options_.resizable);
    gtk_window_set_deletable(window, options_.closable);
    gtk_window_set_decorated(window, options_.decorations);
    gtk_window_set_keep_above(window, options_.always_on_top);
    gtk_window_set_keep_below(window, options_.always_on_bottom);
    gtk_window_set_skip_taskbar_hint(window, options_.skip_taskbar);
    gtk_window_set_accept_focus(window, options_.focusable);
    gtk_window_set_focus_on_map(window, options_.focus);
    if (options_.visible_on_all_workspaces) gtk_window_stick(window);
    if (options_.background_color) {
        paint_window_background(window_, *options_.background_color);
        const GdkRGBA colour = to_gdk(*options_.background_color);
        webkit_web_view_set_background_color(web_view_, &colour);
    }
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
    g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
    if (options_.maximized) gtk_window_maximize(window);
    if (options_.fullscreen) gtk_window_fullscreen(window);
}

void WebviewWindow::on_destroy(GtkWidget*, gpointer self) {
    auto* window = static_cast<WebviewWindow*>(self);
    window->destroyed_ = true;
    window->shell_.forget_window(window->options_.label);
}

void WebviewWindow::load(const std::string& url) { webkit_web_view_load_uri(web_view_, url.c_str()); }

void WebviewWindow::show() {
    gtk_widget_show_all(window_);
    if (options_.focus) gtk_window_present(GTK_WINDOW(window_));
}

void WebviewWindow::close() { gtk_window_close(GTK_WINDOW(window_)); }

void WebviewWindow::run_script(const std::string& script) {
    webkit_web_view_evaluate_javascript(web_view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

}  // namespace shell
