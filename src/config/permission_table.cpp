/*
 * Builds the map from a command key to the grants that open it, then moves that map into a
 * shell::PermissionTable. A grant pairs a list of window label patterns with an optional scope
 * number. Unscoped commands go through grant(), while the HTTP commands are pushed directly
 * because their scopes differ. No key is written twice here, so the order of the calls has no
 * effect on the result.
 */
#include "config/permission_table.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace config {
namespace {

using Grants = std::map<std::string, std::vector<shell::Grant>, std::less<>>;

const std::vector<std::string> kAllWindows = {"*"};
// "main" has no wildcard, while the other two patterns look for a run of three or four colons in
// the label. A pattern added here gains the whole second half of permission_table() at once, from
// fetch to window destruction.
const std::vector<std::string> kMainAndMarketWindows = {"main", "*:::*", "*::::*"};

void grant(Grants& grants, std::string_view module, std::initializer_list<std::string_view> commands,
           const std::vector<std::string>& windows) {
    for (const auto command : commands) {
        // For module "window" and command "close" the key is "plugin:window|close". operator[]
        // creates an empty list for a new key and push_back extends it, so a second grant for one
        // command would widen it rather than replace the first. The nullopt means the grant has no
        // scope.
        grants["plugin:" + std::string(module) + "|" + std::string(command)].push_back({windows, std::nullopt});
    }
}

}  // namespace

shell::PermissionTable permission_table() {
    // The map type's transparent std::less<> lets a lookup take a string_view without building a
    // std::string.
    Grants grants;
    // Every window: the core defaults, the OS plugin's defaults and the window commands that
    // let a page draw its own title bar.
    grant(grants, "app",
          {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
           "version", "shell_version"},
          kAllWindows);
    grant(grants, "event", {"emit", "emit_to", "listen", "unlisten"}, kAllWindows);
    grant(grants, "image", {"from_bytes", "from_path", "new", "rgba", "size"}, kAllWindows);
    grant(grants, "menu",
          {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
           "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
           "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
           "set_text", "text"},
          kAllWindows);
    grant(grants, "os", {"arch", "exe_extension", "family", "locale", "os_type", "platform", "version"}, kAllWindows);
    grant(grants, "path",
          {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"},
          kAllWindows);
    grant(grants, "resources", {"close"}, kAllWindows);
    grant(grants, "tray",
          {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
           "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"},
          kAllWindows);
    grant(grants, "webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"},
          kAllWindows);
    grant(grants, "window",
          {"activity_name", "available_monitors", "current_monitor", "cursor_position", "get_all_windows",
           "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable",
           "is_decorated", "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
           "is_minimizable", "is_minimized", "is_resizable", "is_visible", "monitor_from_point", "outer_position",
           "outer_size", "primary_monitor", "scale_factor", "scene_identifier", "theme", "title"},
          kAllWindows);
    // Closing is open to every window, but "destroy" is a separate command and stays in the
    // restricted group below.
    grant(grants, "window",
          {"close", "hide", "maximize", "minimize", "set_always_on_top", "set_decorations", "set_focus",
           "set_min_size", "set_position", "set_resizable", "set_size", "set_title", "show", "start_dragging",
           "toggle_maximize", "unmaximize", "unminimize"},
          kAllWindows);

    // Main and market windows only: outside requests, process control, links, updates and
    // making or destroying windows.
    const std::pair<std::string_view, int> http[] = {
        {"fetch", 1}, {"fetch_cancel", 2}, {"fetch_send", 3}, {"fetch_read_body", 4}, {"fetch_cancel_body", 5}};
    // Each HTTP command carries its own number, so "plugin:http|fetch_send" gets scope 3. The 1
    // given to fetch must stay equal to kHttpFetchScope in the header.
    for (const auto& [command, scope] : http) {
        grants["plugin:http|" + std::string(command)].push_back({kMainAndMarketWindows, scope});
    }
    grant(grants, "process", {"exit", "restart"}, kMainAndMarketWindows);
    grant(grants, "shell", {"open"}, kMainAndMarketWindows);
    grant(grants, "updater", {"check", "download", "download_and_install", "install"}, kMainAndMarketWindows);
    grant(grants, "webview", {"create_webview_window"}, kMainAndMarketWindows);
    grant(grants, "window", {"create", "destroy"}, kMainAndMarketWindows);
    return shell::PermissionTable(std::move(grants));
}

}  // namespace config
