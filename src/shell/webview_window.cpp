/*
 * Builds and drives one top-level GTK window around one WebKit view. The constructor creates the
 * view, attach_bridge connects the page bridge and the view's signals, and build_window applies
 * the options and connects the window's signals. Those signals come back with the object as their
 * data and are passed on to Shell, as native window events and as events for the page. The widget
 * can go in two ways, through GTK, which ends in on_destroy, or through the destructor, and
 * destroyed_ keeps it from being destroyed twice.
 */
#include "shell/webview_window.h"

#include "shell/app_origin.h"
#include "shell/bridge_arrivals.h"
#include "shell/bridge_script.h"
#include "shell/browser_args.h"
#include "shell/navigation_policy.h"
#include "shell/page_bridge.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace shell {
namespace {

// An identifier that this WebKit does not know is passed over silently, so the setting simply
// keeps its default.
void set_feature(WebKitSettings* settings, std::string_view identifier, bool enabled) {
    WebKitFeatureList* features = webkit_settings_get_all_features();
    for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
        WebKitFeature* feature = webkit_feature_list_get(features, i);
        if (identifier == webkit_feature_get_identifier(feature)) {
            webkit_settings_set_feature_enabled(settings, feature, enabled);
            break;
        }
    }
    // Frees the list; the features read from it belong to it and must not be used afterwards.
    webkit_feature_list_unref(features);
}

// Returns a reference that the constructor releases once the view holds its own.
WebKitSettings* settings_for(const WindowOptions& options, const BrowserArgEffects& effects) {
    WebKitSettings* settings = webkit_settings_new();
    // Developer tools stay off unless the option was given and is true.
    webkit_settings_set_enable_developer_extras(settings, options.devtools.value_or(false));
    webkit_settings_set_enable_javascript(settings, options.javascript_enabled);
    // Scripts never read the clipboard; a page writes to it only from a user's click.
    webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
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
    // GDK wants channels from 0 to 1, so 51 becomes 0.2 and 255 becomes 1.
    return GdkRGBA{colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0};
}

void paint_window_background(GtkWidget* window, const Rgba& colour) {
    char css[96];
    std::snprintf(css, sizeof css, "window { background-color: rgba(%d,%d,%d,%.3f); }", colour.red,
                  colour.green, colour.blue, colour.alpha / 255.0);
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    // Added to this window's own style context, so other windows keep their background. The
    // context holds its own reference to the provider.
    gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

// TRUE tells WebKit that the decision was made here; FALSE leaves it to the default handling,
// which goes ahead with the load. A navigation hook replaces the built-in rules and does not add
// to them.
gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
    const auto& navigation_hook = static_cast<const WebviewWindow*>(data)->hooks().navigation;
    switch (type) {
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
            WebKitNavigationAction* action =
                webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
            // A missing URI reaches the hook as an empty string, whereas the built-in rule refuses
            // it outright.
            const bool allowed = navigation_hook ? navigation_hook(uri ? uri : "") : uri && may_start_navigation(uri);
            if (allowed) return FALSE;
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        // Requests for a new window, as from window.open, are refused whether or not there is a
        // hook.
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
            webkit_policy_decision_ignore(decision);
            return TRUE;
        case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
            // A second test once the answer for the main document is in. Subframes and other
            // resources pass, and a window with a hook has only the hook's earlier decision.
            if (!navigation_hook && webkit_response_policy_decision_is_main_frame_main_resource(response) &&
                (!uri || !may_show_in_main_frame(uri))) {
                webkit_policy_decision_ignore(decision);
                return TRUE;
            }
            return FALSE;
        }
    }
    return FALSE;
}

#if KELVARIN_TEST_BUILD
// The fake exchange's certificates chain to a CA made when it starts; on loopback, test
// builds take them and load the page again.
gboolean accept_test_exchange_certificate(WebKitWebView* view, const char* failing_uri, GTlsCertificate* certificate,
                                          GTlsCertificateFlags, gpointer) {
    GUri* uri = g_uri_parse(failing_uri, G_URI_FLAGS_NONE, nullptr);
    // Compares the literal address, so "localhost" does not count and its certificate error
    // stands.
    const bool loopback = uri && g_strcmp0(g_uri_get_host(uri), "127.0.0.1") == 0;
    if (uri) g_uri_unref(uri);
    if (!loopback) return FALSE;
    webkit_web_context_allow_tls_certificate_for_host(webkit_web_view_get_context(view), certificate, "127.0.0.1");
    // The failed load is over, so it has to be started again now that the certificate is allowed.
    // TRUE then keeps WebKit from showing its error page.
    webkit_web_view_load_uri(view, failing_uri);
    return TRUE;
}
#endif

// Carries the callback through WebKit's asynchronous call as a plain pointer: list_cookies
// allocates it and on_cookies_listed frees it.
struct CookieRequest {
    std::function<void(util::Result<std::vector<WebCookie>>)> done;
};

void on_cookies_listed(GObject* manager, GAsyncResult* result, gpointer data) {
    // Takes ownership back at once, so both ways out free the request.
    std::unique_ptr<CookieRequest> request(static_cast<CookieRequest*>(data));
    GError* error = nullptr;
    GList* cookies = webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(manager), result, &error);
    if (error) {
        // The message belongs to the error, so it is copied before the error is freed.
        std::string text = error->message ? error->message : "cookies unavailable";
        g_error_free(error);
        return request->done(util::err(std::move(text)));
    }
    std::vector<WebCookie> listed;
    for (GList* item = cookies; item; item = item->next) {
        auto* cookie = static_cast<SoupCookie*>(item->data);
        const char* domain = soup_cookie_get_domain(cookie);
        // Name, value and domain are copied because the cookies are freed below.
        listed.push_back({soup_cookie_get_name(cookie), soup_cookie_get_value(cookie),
                          domain ? std::optional<std::string>(domain) : std::nullopt});
    }
    // The finish call hands over the list and its cookies, so both are released here.
    g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
    request->done(std::move(listed));
}

// Made anew for each window. attach_bridge gives the same key to the native handler and to the
// injected script.
std::string random_invoke_key() {
    char* uuid = g_uuid_string_random();
    std::string key(uuid);
    g_free(uuid);
    return key;
}

}  // namespace

WebviewWindow::WebviewWindow(Shell& shell, WebKitWebContext* context, const WindowOptions& options,
                             bool controlled_by_automation, WindowHooks hooks)
    : shell_(shell), options_(options), hooks_(std::move(hooks)), invoke_key_(random_invoke_key()) {
    // With isolated storage the window takes over the caller's reference to the context and drops
    // it in the destructor. A shared context is used without touching its reference count.
    if (options_.isolated_storage) own_context_ = context;
    const BrowserArgEffects effects = interpret_browser_args(options_.additional_browser_args);
    content_ = webkit_user_content_manager_new();
    WebKitSettings* settings = settings_for(options_, effects);
    // Autoplay is governed both by this policy and by the gesture setting in settings_for, and the
    // same flag drives the two, so they have to change together.
    WebKitWebsitePolicies* policies = webkit_website_policies_new_with_policies(
        "autoplay", effects.autoplay_without_gesture ? WEBKIT_AUTOPLAY_ALLOW : WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND,
        nullptr);
    // Several of these properties, among them the context and the automation flag, can be set only
    // at construction, so setters called later would not do.
    web_view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                             content_, "settings", settings, "website-policies", policies,
                                             "is-controlled-by-automation", controlled_by_automation, nullptr));
    // A new widget starts with a floating reference. Sinking it makes this object an owner, so the
    // view stays valid after GTK has destroyed the window that contains it.
    g_object_ref_sink(web_view_);
    g_object_unref(settings);
    g_object_unref(policies);
    // The bridge script must be registered before the first load, or that page would start without
    // it.
    attach_bridge();
    build_window();
}

WebviewWindow::~WebviewWindow() {
    if (!destroyed_ && window_) {
        // The flag is set and the handlers are removed before the widget goes, so on_destroy does
        // not run and Shell gets no call about an object that is being destroyed.
        destroyed_ = true;
        g_signal_handlers_disconnect_by_data(window_, this);
        gtk_widget_destroy(window_);
    }
    // The bridge was connected without this object as its data, so it is disconnected by its id.
    // It holds the address of web_view_, a member, and must not outlive this object.
    g_signal_handler_disconnect(content_, bridge_handler_id_);
    g_signal_handlers_disconnect_by_data(web_view_, this);
    g_object_unref(web_view_);
    g_object_unref(content_);
    // Released after the view, which runs in this context.
    if (own_context_) g_object_unref(own_context_);
}

GtkWindow* WebviewWindow::gtk_window() const { return GTK_WINDOW(window_); }

void WebviewWindow::attach_bridge() {
#if KELVARIN_TEST_BUILD
    watch_bridge_arrivals(content_);
#endif
    bridge_handler_id_ = connect_page_bridge(content_, PageBridgeTarget{&shell_, options_.label, invoke_key_, &web_view_});

    // Only our own pages, and only their top frame, get the bridge.
    const std::string origin_pattern = std::string(kAppOrigin) + "/*";
    // WebKit reads the list up to the null entry. Without that end marker it would read past the
    // array.
    const char* allow[] = {origin_pattern.c_str(), nullptr};
    const std::string source = bridge_script(options_.label, invoke_key_);
    // Injected at document start, so the bridge is there before the page's own scripts run.
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    // The content manager keeps its own reference to the script.
    webkit_user_script_unref(script);

    g_signal_connect(web_view_, "decide-policy", G_CALLBACK(decide_policy), this);
#if KELVARIN_TEST_BUILD
    g_signal_connect(web_view_, "load-failed-with-tls-errors", G_CALLBACK(accept_test_exchange_certificate), this);
#endif
    // A page's window.close(), or a WebDriver closing the window.
    g_signal_connect(web_view_, "close", G_CALLBACK(+[](WebKitWebView*, gpointer self) {
                         static_cast<WebviewWindow*>(self)->close();
                     }),
                     this);
    // The phases in between, redirected and committed, are not reported.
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
    // Comes before the size and the move, since it changes the width, height and position in
    // options_ that they read.
    if (options_.prevent_overflow) keep_inside_work_area();
    gtk_window_set_default_size(window, options_.width, options_.height);
    apply_size_hints();
    // A position counts only when both coordinates are given; x alone does not move the window.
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
        // Both layers are painted, because the view covers the window and draws a background of
        // its own.
        paint_window_background(window_, *options_.background_color);
        const GdkRGBA colour = to_gdk(*options_.background_color);
        webkit_web_view_set_background_color(web_view_, &colour);
    }
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
    g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                         auto* window = static_cast<WebviewWindow*>(self);
                         // For GTK, TRUE from this signal means keep the window, so the answer is
                         // negated: when close_requested returns true, GTK goes on to destroy it.
                         return !window->shell_.close_requested(*window);
                     }),
                     this);
    g_signal_connect(window_, "notify::is-active", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer self) {
                         static_cast<WebviewWindow*>(self)->report_focus();
                     }),
                     this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(+[](GtkWidget*, GdkEventConfigure*, gpointer self) -> gboolean {
                         static_cast<WebviewWindow*>(self)->report_geometry();
                         // FALSE lets GTK's own handling of the event go on.
                         return FALSE;
                     }),
                     this);
    g_signal_connect(window_, "notify::scale-factor", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer self) {
                         static_cast<WebviewWindow*>(self)->report_scale();
                     }),
                     this);
    // GTK accepts these before the window is shown and applies them when it appears.
    if (options_.maximized) gtk_window_maximize(window);
    if (options_.fullscreen) gtk_window_fullscreen(window);
}

void WebviewWindow::on_destroy(GtkWidget*, gpointer self) {
    auto* window = static_cast<WebviewWindow*>(self);
    // Set before Shell is told, so that if Shell deletes this object in answer, the destructor
    // leaves the widget alone. For the same reason nothing may use the window after the call.
    window->destroyed_ = true;
    window->shell_.window_destroyed(window->options_.label);
}

int WebviewWindow::scale_factor() const { return gtk_widget_get_scale_factor(window_); }

// GTK measures in logical pixels, and the result is in device pixels: 800 by 600 at scale factor 2
// gives 1600 by 1200.
Json WebviewWindow::physical_size() const {
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
    return {{"width", width * scale_factor()}, {"height", height * scale_factor()}};
}

Json WebviewWindow::physical_position() const {
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
    return {{"x", x * scale_factor()}, {"y", y * scale_factor()}};
}

void WebviewWindow::report_focus() {
    const bool focused = gtk_window_is_active(GTK_WINDOW(window_));
    shell_.report_window_event(label(), focused ? WindowEvent::Focused : WindowEvent::Unfocused);
    shell_.emit_to(label(), focused ? "shell://focus" : "shell://blur", nullptr);
}

// The signal fires for moves and resizes alike, so both values are compared with the last ones
// reported. Dragging the window sends just the move event. Each value is stored before it is sent,
// so a nested call does not report it again.
void WebviewWindow::report_geometry() {
    Json size = physical_size();
    Json position = physical_position();
    if (size != last_size_) {
        last_size_ = size;
        shell_.report_window_event(label(), WindowEvent::Resized);
        shell_.emit_to(label(), "shell://resize", size);
    }
    if (position != last_position_) {
        last_position_ = position;
        shell_.report_window_event(label(), WindowEvent::Moved);
        shell_.emit_to(label(), "shell://move", position);
    }
}

// The size is sent along because it changes with the scale even if the logical size does not: a
// width of 800 goes from 800 to 1600 device pixels when the factor goes from 1 to 2.
void WebviewWindow::report_scale() {
    shell_.report_window_event(label(), WindowEvent::ScaleChanged);
    shell_.emit_to(label(), "shell://scale-change", {{"scaleFactor", scale_factor()}, {"size", physical_size()}});
}

void WebviewWindow::load(const std::string& url) { webkit_web_view_load_uri(web_view_, url.c_str()); }

void WebviewWindow::show() {
    // Shows the view inside as well, which is not shown anywhere else.
    gtk_widget_show_all(window_);
    // Presenting raises the window and asks for the focus, so a window created without focus is
    // merely shown.
    if (options_.focus) gtk_window_present(GTK_WINDOW(window_));
}

// Goes through the delete-event signal, so Shell can still refuse.
void WebviewWindow::close() { gtk_window_close(GTK_WINDOW(window_)); }

// Skips that question: the widget goes at once, and on_destroy tells Shell.
void WebviewWindow::destroy() { gtk_widget_destroy(window_); }

void WebviewWindow::toggle_maximize() {
    // The state is asked of GTK and not remembered here, since the user or the window manager can
    // change it too.
    if (gtk_window_is_maximized(GTK_WINDOW(window_))) {
        gtk_window_unmaximize(GTK_WINDOW(window_));
    } else {
        gtk_window_maximize(GTK_WINDOW(window_));
    }
}

// Pages draw their own title bar and start a move when it is pressed.
void WebviewWindow::start_move_drag() {
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    int x = 0, y = 0;
    // The call carries no mouse event to take coordinates from, so the pointer's current position
    // on the screen is read instead.
    gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
    gtk_window_begin_move_drag(GTK_WINDOW(window_), GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
}

void WebviewWindow::set_always_on_top(bool on) {
    options_.always_on_top = on;
    gtk_window_set_keep_above(GTK_WINDOW(window_), on);
}

// An empty size lifts the limit: both fields are cleared, and apply_size_hints then leaves the
// minimum out of its mask.
void WebviewWindow::set_min_size(std::optional<std::pair<int, int>> size) {
    options_.min_width = size ? std::optional(size->first) : std::nullopt;
    options_.min_height = size ? std::optional(size->second) : std::nullopt;
    apply_size_hints();
}

// Each call to GTK replaces the earlier hints as a whole, so minimum and maximum are rebuilt
// together. Passing a new minimum alone would drop the maximum.
void WebviewWindow::apply_size_hints() {
    GdkGeometry hints{};
    int hint_mask = 0;
    if (options_.min_width || options_.min_height) {
        // A side that was not given gets a value that does not limit it: a minimum width of 400
        // alone becomes 400 by 0, and a maximum width alone leaves the height at 32767.
        hints.min_width = options_.min_width.value_or(0);
        hints.min_height = options_.min_height.value_or(0);
        hint_mask |= GDK_HINT_MIN_SIZE;
    }
    if (options_.max_width || options_.max_height) {
        hints.max_width = options_.max_width.value_or(G_MAXINT16);
        hints.max_height = options_.max_height.value_or(G_MAXINT16);
        hint_mask |= GDK_HINT_MAX_SIZE;
    }
    // With an empty mask GTK ignores the numbers in the struct, which clears earlier limits.
    gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GdkWindowHints(hint_mask));
}

void WebviewWindow::keep_inside_work_area() {
    GdkDisplay* display = gdk_display_get_default();
    // With a full position the monitor at that point counts, otherwise the primary one.
    GdkMonitor* monitor = options_.x && options_.y ? gdk_display_get_monitor_at_point(display, *options_.x, *options_.y)
                                                   : gdk_display_get_primary_monitor(display);
    // A display may name no primary monitor, so the first one is tried; with no monitor at all the
    // options stay as they are.
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    // The size is cut first, because std::clamp below needs a lower bound no greater than the
    // upper one, and a window wider than the area would reverse them.
    options_.width = std::min(options_.width, area.width);
    options_.height = std::min(options_.height, area.height);
    // In an area from 0 to 1920, a window 800 wide asked for at x 1500 is moved to 1920 - 800 =
    // 1120, so its right edge stays inside.
    if (options_.x) options_.x = std::clamp(*options_.x, area.x, area.x + area.width - options_.width);
    if (options_.y) options_.y = std::clamp(*options_.y, area.y, area.y + area.height - options_.height);
}

// The answer comes later through the main loop, except when there is no cookie store: then done is
// called before this returns.
void WebviewWindow::list_cookies(std::function<void(util::Result<std::vector<WebCookie>>)> done) {
    WebKitWebsiteDataManager* data = webkit_web_view_get_website_data_manager(web_view_);
    WebKitCookieManager* cookies = data ? webkit_website_data_manager_get_cookie_manager(data) : nullptr;
    if (!cookies) return done(util::err("the webview has no cookie store"));
    webkit_cookie_manager_get_all_cookies(cookies, nullptr, on_cookies_listed, new CookieRequest{std::move(done)});
}

// The view points at WebKit's own string, which goes when the address changes, so callers that
// keep it need a copy. With no page loaded it is empty.
std::string_view WebviewWindow::page_uri() const {
    const char* uri = webkit_web_view_get_uri(web_view_);
    return uri ? uri : "";
}

void WebviewWindow::run_script(const std::string& script) {
    // No callback is given, so the script's result and any error it throws are dropped. The null
    // world name means it runs among the page's own scripts and sees their globals.
    webkit_web_view_evaluate_javascript(web_view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

}  // namespace shell
