/*
 * Turns a page's JSON request for a new window into a WindowOptions record, or into an error text
 * when a part of it is refused. The record starts with its defaults and each key that is present
 * and not null overwrites one field, so unknown keys are ignored. Label and url are checked as
 * soon as they are read, and the background colour is parsed last, by its own parser. The create,
 * isolated_storage and javascript_enabled fields have no key here, so a page cannot change them.
 */
#include "shell/window_options_json.h"

#include "shell/event_names.h"

#include <cstdio>

namespace shell {
namespace {

// Leaves `into` as it was when the key is missing or null, which is how the defaults of
// WindowOptions survive. A value of the wrong type makes get throw, so calls belong inside the
// caller's try block.
template <class T>
void read(const Json& options, const char* key, T& into) {
    if (const auto found = options.find(key); found != options.end() && !found->is_null()) {
        into = found->get<T>();
    }
}

// Overload resolution picks this one for optional fields. It reads the inner type, and a missing
// or null key leaves the field empty, so "not given" stays distinct from a given 0.
template <class T>
void read(const Json& options, const char* key, std::optional<T>& into) {
    if (const auto found = options.find(key); found != options.end() && !found->is_null()) {
        into = found->get<T>();
    }
}

// Accepts [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa"; without an alpha part the colour is
// opaque (255).
util::Result<Rgba> colour_from(const Json& value) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        Rgba colour;
        colour.red = value[0].get<std::uint8_t>();
        colour.green = value[1].get<std::uint8_t>();
        colour.blue = value[2].get<std::uint8_t>();
        if (value.size() == 4) colour.alpha = value[3].get<std::uint8_t>();
        return colour;
    }
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int used = 0;
        // %n stores how many characters were consumed, and comparing it with the length refuses
        // text that stops short. "#ff8000" gives 255, 128, 0 with used 7; "#12345g" also converts
        // three numbers, but used is 6.
        if ((text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3 && used == 7) ||
            (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4 && used == 9)) {
            return Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                        static_cast<std::uint8_t>(a)};
        }
    }
    return util::err("invalid backgroundColor: " + value.dump());
}

// A colon anywhere refuses the url, so "index.html" passes while "data:x" and even "a.html?t=1:2"
// do not. The "//" test catches addresses that name a host without a scheme.
bool is_app_page_path(const std::string& url) {
    return url.find("://") == std::string::npos && !url.starts_with("//") && url.find(':') == std::string::npos;
}

}  // namespace

util::Result<WindowOptions> window_options_from_json(const Json& options) {
    if (!options.is_object()) return util::err("window options must be an object");
    WindowOptions window;
    try {
        read(options, "label", window.label);
        if (!is_valid_event_name(window.label)) {
            return util::err("invalid window label: only alphanumeric characters, '-', '/', ':' and '_' are allowed");
        }
        read(options, "url", window.url);
        if (!window.url.empty() && !is_app_page_path(window.url)) {
            return util::err("window url must be an app page: " + window.url);
        }
        // Must come after the label is read and before the title is, so that the label serves as
        // the title only when the page gives none.
        window.title = window.label;
        read(options, "title", window.title);
        read(options, "width", window.width);
        read(options, "height", window.height);
        read(options, "minWidth", window.min_width);
        read(options, "minHeight", window.min_height);
        read(options, "maxWidth", window.max_width);
        read(options, "maxHeight", window.max_height);
        read(options, "x", window.x);
        read(options, "y", window.y);
        read(options, "center", window.center);
        read(options, "resizable", window.resizable);
        read(options, "maximizable", window.maximizable);
        read(options, "minimizable", window.minimizable);
        read(options, "closable", window.closable);
        read(options, "decorations", window.decorations);
        read(options, "visible", window.visible);
        read(options, "focus", window.focus);
        read(options, "focusable", window.focusable);
        read(options, "fullscreen", window.fullscreen);
        read(options, "maximized", window.maximized);
        read(options, "alwaysOnTop", window.always_on_top);
        read(options, "alwaysOnBottom", window.always_on_bottom);
        read(options, "visibleOnAllWorkspaces", window.visible_on_all_workspaces);
        read(options, "skipTaskbar", window.skip_taskbar);
        read(options, "userAgent", window.user_agent);
        read(options, "additionalBrowserArgs", window.additional_browser_args);
        read(options, "incognito", window.incognito);
        read(options, "preventOverflow", window.prevent_overflow);
    } catch (const Json::exception& error) {
        return util::err(std::string("invalid window options: ") + error.what());
    }
    if (const auto colour = options.find("backgroundColor"); colour != options.end() && !colour->is_null()) {
        auto parsed = colour_from(*colour);
        if (!parsed) return util::err(parsed.error());
        window.background_color = *parsed;
    }
    // Set after all the reads, and no "devtools" key is ever read; false is an explicit choice
    // here, where an empty optional would mean undecided.
    window.devtools = false;
    return window;
}

}  // namespace shell
