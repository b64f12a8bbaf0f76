/*
 * Reads typed values from a call's arguments and finds the window a call may act on. Problems come
 * back as error results, which handlers pass to reject.
 */
#include "shell/modules/module_args.h"

#include "shell/shell.h"

namespace shell {
namespace {

std::string missing(const char* key) { return std::string("missing required key ") + key; }

}  // namespace

util::Result<std::string> string_arg(const Json& args, const char* key) {
    const auto found = args.find(key);
    // On JSON that is not an object, find gives end, so null arguments end in the same error as a
    // missing key.
    if (found == args.end() || !found->is_string()) return util::err(missing(key));
    return found->get<std::string>();
}

util::Result<double> number_arg(const Json& args, const char* key) {
    const auto found = args.find(key);
    // Whole numbers count too, so 3 is read as 3.0.
    if (found == args.end() || !found->is_number()) return util::err(missing(key));
    return found->get<double>();
}

util::Result<bool> bool_arg(const Json& args, const char* key) {
    const auto found = args.find(key);
    if (found == args.end() || !found->is_boolean()) return util::err(missing(key));
    return found->get<bool>();
}

util::Result<WebviewWindow*> target_window(Shell& shell, const Invocation& call) {
    std::string label = call.window_label;
    // A label that is not text is ignored, and the call falls back to its own window.
    if (const auto named = call.args.find("label"); named != call.args.end() && named->is_string()) {
        label = named->get<std::string>();
    }
    // Naming one's own label needs no permission. The check comes before the lookup, so a window
    // without the right gets the same refusal whether or not the other one exists.
    if (label != call.window_label && !shell.config().permissions.authorise("plugin:window|create", call.window_label, true)) {
        return util::err("window \"" + call.window_label + "\" may act only on itself");
    }
    auto* window = shell.find_window(label);
    if (!window) return util::err("window not found: " + label);
    return window;
}

}  // namespace shell
