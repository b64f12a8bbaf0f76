/*
 * Registers the "plugin:window|" commands through which a page reads, changes and creates windows.
 * A command other than create first resolves its target window, then runs one small function on it
 * and answers with that function's JSON, null or error. register_action and register_setter hold
 * that shared path, so the individual commands contain just their GTK or WebviewWindow call. GTK
 * counts in logical pixels while pages are given physical ones, so the geometry built here is
 * multiplied by a scale factor on the way out and physical input is divided by one on the way in.
 */
#include "shell/modules/module_args.h"
#include "shell/modules/modules.h"
#include "shell/shell.h"
#include "shell/webview_window.h"
#include "shell/window_options_json.h"

#include <gtk/gtk.h>

#include <cmath>

namespace shell {
namespace {

using WindowAction = std::function<Json(WebviewWindow&, const Json& args)>;

// GDK areas are in logical pixels, and both corner and size are scaled to physical ones: a 1920 by
// 1080 area at scale 2 is reported as 3840 by 2160.
Json rectangle(const GdkRectangle& area, int scale) {
    return {{"position", {{"x", area.x * scale}, {"y", area.y * scale}}},
            {"size", {{"width", area.width * scale}, {"height", area.height * scale}}}};
}

Json monitor_json(GdkMonitor* monitor) {
    // A null monitor becomes JSON null, so callers can pass on a failed GDK lookup without
    // checking it first.
    if (!monitor) return nullptr;
    const int scale = gdk_monitor_get_scale_factor(monitor);
    GdkRectangle geometry, work_area;
    gdk_monitor_get_geometry(monitor, &geometry);
    gdk_monitor_get_workarea(monitor, &work_area);
    const char* model = gdk_monitor_get_model(monitor);
    Json json = rectangle(geometry, scale);
    // GDK may know no model name. The null must be caught here, because building a JSON string
    // from a null pointer is undefined.
    json["name"] = model ? Json(model) : Json(nullptr);
    json["scaleFactor"] = scale;
    json["workArea"] = rectangle(work_area, scale);
    return json;
}

// The monitor showing the window. A window that is not yet realized has no GdkWindow to locate, so
// the primary monitor stands in for it; that can be null too where the display names no primary,
// and monitor_json then answers null.
GdkMonitor* monitor_of(WebviewWindow& window) {
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window.gtk_window()));
    GdkDisplay* display = gdk_display_get_default();
    return surface ? gdk_display_get_monitor_at_window(display, surface) : gdk_display_get_primary_monitor(display);
}

// Tests a flag in the state GDK last recorded for the window. Before the window is realized there
// is no state to read, and the answer is false.
bool has_state(WebviewWindow& window, GdkWindowState state) {
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window.gtk_window()));
    return surface && (gdk_window_get_state(surface) & state);
}

// A size or position value: logical pixels, or physical ones with {"type": "Physical"}.
util::Result<std::pair<int, int>> logical_pair(WebviewWindow& window, const Json& args, const char* first,
                                               const char* second) {
    const auto value = args.find("value");
    // The order of these tests matters: contains needs an object to find anything, and reading a
    // missing key of a const Json with [] is undefined, so presence is proved before the number
    // checks.
    if (value == args.end() || !value->is_object() || !value->contains(first) || !value->contains(second) ||
        !(*value)[first].is_number() || !(*value)[second].is_number()) {
        return util::err(std::string("missing required key value {") + first + ", " + second + "}");
    }
    // Any type other than "Physical", or none at all, counts as logical and divides by 1. At scale
    // 2 a physical width of 801 gives 400.5, which lround takes away from zero to 401.
    const double divisor = value->value("type", "Logical") == "Physical" ? window.scale_factor() : 1.0;
    return std::pair{static_cast<int>(std::lround((*value)[first].get<double>() / divisor)),
                     static_cast<int>(std::lround((*value)[second].get<double>() / divisor))};
}

util::Result<bool> flag_value(const Json& args) { return bool_arg(args, "value"); }

std::string theme_name() {
    gboolean prefer_dark = FALSE;
    gchar* name = nullptr;
    // g_object_get hands over a newly allocated copy of the theme name, which g_free releases
    // below once the suffix has been tested. g_free accepts the null left when no name is set.
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name",
                 &name, nullptr);
    // Either sign is enough: the application's dark preference, or a theme whose name ends in
    // "-dark", such as "Adwaita-dark".
    const bool dark = prefer_dark || (name && g_str_has_suffix(name, "-dark"));
    g_free(name);
    return dark ? "dark" : "light";
}

// For commands whose action cannot report an error: whatever JSON it returns is the answer. The
// handler keeps a reference to the shell, so the shell must outlive it.
void register_action(Shell& shell, const char* command, WindowAction action) {
    shell.register_command(std::string("plugin:window|") + command,
                           [&shell, action = std::move(action)](const Invocation& call, const Reply& reply) {
                               // The window is looked up again on each call instead of being
                               // captured at registration, so the handler holds no pointer to a
                               // window that may since have closed. A failed lookup is answered
                               // with its error and the action never runs.
                               auto window = target_window(shell, call);
                               if (!window) return reply.reject(window.error());
                               reply.resolve(action(**window, call.args));
                           });
}

// A setter that needs a value: answers null, or the value's error.
void register_setter(Shell& shell, const char* command,
                     std::function<util::Result<util::Unit>(WebviewWindow&, const Json&)> apply) {
    shell.register_command(std::string("plugin:window|") + command,
                           [&shell, apply = std::move(apply)](const Invocation& call, const Reply& reply) {
                               auto window = target_window(shell, call);
                               if (!window) return reply.reject(window.error());
                               // The setter validates its arguments itself, so an error from it is
                               // passed to the page as a rejection in place of the null.
                               auto applied = apply(**window, call.args);
                               if (!applied) return reply.reject(applied.error());
                               reply.resolve(nullptr);
                           });
}

void register_queries(Shell& shell) {
    // Adapts a function that needs just the window to register_action by dropping the arguments.
    // Its result is sent to the page unchanged.
    const auto query = [&shell](const char* command, std::function<Json(WebviewWindow&)> read) {
        register_action(shell, command, [read = std::move(read)](WebviewWindow& w, const Json&) { return read(w); });
    };
    // These two names have no value here and answer null for any window, so a page asking for them
    // gets a result and not an unknown command.
    query("activity_name", [](WebviewWindow&) { return Json(nullptr); });
    query("scene_identifier", [](WebviewWindow&) { return Json(nullptr); });
    query("available_monitors", [](WebviewWindow&) {
        Json monitors = Json::array();
        GdkDisplay* display = gdk_display_get_default();
        // Monitors are listed in GDK's index order, and each is scaled by its own factor, so
        // entries on a mixed-scale desktop are not all converted alike.
        for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
            monitors.push_back(monitor_json(gdk_display_get_monitor(display, i)));
        }
        return monitors;
    });
    query("current_monitor", [](WebviewWindow& w) { return monitor_json(monitor_of(w)); });
    query("primary_monitor", [](WebviewWindow&) {
        GdkDisplay* display = gdk_display_get_default();
        GdkMonitor* primary = gdk_display_get_primary_monitor(display);
        // A display may name no primary monitor; the first one is used then. With no monitors at
        // all GDK returns null for index 0 and the page receives null.
        return monitor_json(primary ? primary : gdk_display_get_monitor(display, 0));
    });
    query("cursor_position", [](WebviewWindow& w) {
        int x = 0, y = 0;
        GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
        // The position is relative to the whole desktop, not to this window, and in logical
        // pixels. The window serves just to supply the scale: a pointer at 400, 300 with scale 2
        // is answered as 800, 600.
        gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
        return Json{{"x", x * w.scale_factor()}, {"y", y * w.scale_factor()}};
    });
    query("get_all_windows", [&shell](WebviewWindow&) { return Json(shell.window_labels()); });
    // Inner and outer readings come from the same call, for position and for size alike, so a page
    // sees no difference for a title bar or frame.
    query("inner_position", [](WebviewWindow& w) { return w.physical_position(); });
    query("outer_position", [](WebviewWindow& w) { return w.physical_position(); });
    query("inner_size", [](WebviewWindow& w) { return w.physical_size(); });
    query("outer_size", [](WebviewWindow& w) { return w.physical_size(); });
    query("scale_factor", [](WebviewWindow& w) { return Json(w.scale_factor()); });
    query("theme", [](WebviewWindow&) { return Json(theme_name()); });
    query("title", [](WebviewWindow& w) {
        const char* title = gtk_window_get_title(w.gtk_window());
        // GTK returns null for a window without a title; the page still gets a string, an empty
        // one.
        return Json(title ? title : "");
    });
    // This state, like maximizable and minimizable below, is read from the window's options and
    // not from GTK.
    query("is_always_on_top", [](WebviewWindow& w) { return Json(w.options().always_on_top); });
    // gboolean is an int, so without the bool conversion the page would receive 1 or 0 in place of
    // true or false. The other GTK getters below are converted for the same reason.
    query("is_closable", [](WebviewWindow& w) { return Json(bool(gtk_window_get_deletable(w.gtk_window()))); });
    query("is_decorated", [](WebviewWindow& w) { return Json(bool(gtk_window_get_decorated(w.gtk_window()))); });
    query("is_enabled", [](WebviewWindow& w) { return Json(bool(gtk_widget_get_sensitive(GTK_WIDGET(w.gtk_window())))); });
    query("is_focused", [](WebviewWindow& w) { return Json(bool(gtk_window_is_active(w.gtk_window()))); });
    query("is_fullscreen", [](WebviewWindow& w) { return Json(has_state(w, GDK_WINDOW_STATE_FULLSCREEN)); });
    query("is_maximized", [](WebviewWindow& w) { return Json(bool(gtk_window_is_maximized(w.gtk_window()))); });
    query("is_minimized", [](WebviewWindow& w) { return Json(has_state(w, GDK_WINDOW_STATE_ICONIFIED)); });
    query("is_maximizable", [](WebviewWindow& w) { return Json(w.options().maximizable); });
    query("is_minimizable", [](WebviewWindow& w) { return Json(w.options().minimizable); });
    query("is_resizable", [](WebviewWindow& w) { return Json(bool(gtk_window_get_resizable(w.gtk_window()))); });
    query("is_visible", [](WebviewWindow& w) { return Json(bool(gtk_widget_get_visible(GTK_WIDGET(w.gtk_window())))); });
}

void register_commands(Shell& shell) {
    // Wraps an action without arguments or result, so the page gets null once the call has
    // returned.
    const auto simple = [&shell](const char* command, std::function<void(WebviewWindow&)> act) {
        register_action(shell, command, [act = std::move(act)](WebviewWindow& w, const Json&) {
            act(w);
            return Json(nullptr);
        });
    };
    simple("close", [](WebviewWindow& w) { w.close(); });
    simple("destroy", [](WebviewWindow& w) { w.destroy(); });
    simple("hide", [](WebviewWindow& w) { gtk_widget_hide(GTK_WIDGET(w.gtk_window())); });
    simple("show", [](WebviewWindow& w) { w.show(); });
    // Maximizing, like minimizing below, is a request to the window manager. The null answer means
    // it was sent, so is_maximized asked straight afterwards may still give the old state.
    simple("maximize", [](WebviewWindow& w) { gtk_window_maximize(w.gtk_window()); });
    simple("unmaximize", [](WebviewWindow& w) { gtk_window_unmaximize(w.gtk_window()); });
    simple("toggle_maximize", [](WebviewWindow& w) { w.toggle_maximize(); });
    simple("internal_toggle_maximize", [](WebviewWindow& w) {
        // Unlike toggle_maximize, this variant respects the window's options: if either forbids it
        // nothing changes, yet the page still gets null and no error.
        if (w.options().resizable && w.options().maximizable) w.toggle_maximize();
    });
    simple("minimize", [](WebviewWindow& w) { gtk_window_iconify(w.gtk_window()); });
    simple("unminimize", [](WebviewWindow& w) { gtk_window_deiconify(w.gtk_window()); });
    // Presenting also shows a hidden window and restores a minimized one before asking for focus.
    simple("set_focus", [](WebviewWindow& w) { gtk_window_present(w.gtk_window()); });
    simple("start_dragging", [](WebviewWindow& w) { w.start_move_drag(); });

    register_setter(shell, "set_always_on_top", [](WebviewWindow& w, const Json& args) -> util::Result<util::Unit> {
        auto on = flag_value(args);
        // A missing or invalid flag returns before the window is touched, so a rejected call
        // leaves it unchanged. The setters below keep the same order.
        if (!on) return util::err(on.error());
        w.set_always_on_top(*on);
        return util::Unit{};
    });
    register_setter(shell, "set_decorations", [](WebviewWindow& w, const Json& args) -> util::Result<util::Unit> {
        auto on = flag_value(args);
        if (!on) return util::err(on.error());
        gtk_window_set_decorated(w.gtk_window(), *on);
        return util::Unit{};
    });
    register_setter(shell, "set_resizable", [](WebviewWindow& w, const Json& args) -> util::Result<util::Unit> {
        auto on = flag_value(args);
        if (!on) return util::err(on.error());
        gtk_window_set_resizable(w.gtk_window(), *on);
        return util::Unit{};
    });
    register_setter(shell, "set_title", [](WebviewWindow& w, const Json& args) -> util::Result<util::Unit> {
        auto title = string_arg(args, "value");
        if (!title) return util::err(title.error());
        gtk_window_set_title(w.gtk_window(), title->c_str());
        return util::Unit{};
    });
    register_setter(shell, "set_size", [](WebviewWindow& w, const Json& args) -> util::Result<util::Unit> {
        auto size = logical_pair(w, args, "width", "height");
        if (!size) return util::err(size.error());
        // GTK requires both sides to be greater than zero. A request of 0 by 300 therefore becomes
        // 1 by 300.
        gtk_window_resize(w.gtk_window(), std::max(1, size->first), std::max(1, size->second));
        return util::Unit{};
    });
    register_setter(shell, "set_min_size", [](WebviewWindow& w, const Json& args) -> util::Result<util::Unit> {
        // A null or absent value removes the minimum. This must come before logical_pair, which
        // would reject both as a missing value.
        if (args.value("value", Json()).is_null()) {
            w.set_min_size(std::nullopt);
            return util::Unit{};
        }
        auto size = logical_pair(w, args, "width", "height");
        if (!size) return util::err(size.error());
        w.set_min_size(*size);
        return util::Unit{};
    });
    register_setter(shell, "set_position", [](WebviewWindow& w, const Json& args) -> util::Result<util::Unit> {
        auto position = logical_pair(w, args, "x", "y");
        if (!position) return util::err(position.error());
        // Unlike a size, a position is not clamped: negative coordinates can place a window partly
        // beyond the left or top edge.
        gtk_window_move(w.gtk_window(), position->first, position->second);
        return util::Unit{};
    });
}

void register_monitor_from_point(Shell& shell) {
    register_action(shell, "monitor_from_point", [](WebviewWindow& w, const Json& args) {
        // The point arrives in physical pixels and is divided by the calling window's scale, then
        // truncated: x 3001 at scale 2 becomes 1500. A coordinate left out counts as 0.
        const double x = args.value("x", 0.0) / w.scale_factor();
        const double y = args.value("y", 0.0) / w.scale_factor();
        // GDK picks the nearest monitor when the point lies on none of them.
        return monitor_json(gdk_display_get_monitor_at_point(gdk_display_get_default(), static_cast<int>(x),
                                                             static_cast<int>(y)));
    });
}

void register_create(Shell& shell) {
    // Registered directly and not through register_action, because creating a window needs no
    // existing one as its target.
    shell.register_command("plugin:window|create", [&shell](const Invocation& call, const Reply& reply) {
        // Missing options are passed on as JSON null, which leaves the parser to accept or reject
        // them.
        auto options = window_options_from_json(call.args.value("options", Json()));
        if (!options) return reply.reject(options.error());
        auto created = shell.create_window(std::move(*options));
        if (!created) return reply.reject(created.error());
        reply.resolve(nullptr);
    });
}

}  // namespace

void register_window_module(Shell& shell) {
    register_queries(shell);
    register_monitor_from_point(shell);
    register_commands(shell);
    register_create(shell);
}

}  // namespace shell
