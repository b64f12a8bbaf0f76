/*
 * Tells pages about the operating system. Architecture and version are read once, when the plugin
 * is installed, while the locale is worked out again on each call.
 */
#include "shell/modules/modules.h"
#include "shell/os_info.h"
#include "shell/shell.h"

#include <glib.h>
#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace shell {
namespace {

std::string system_version() {
    std::ifstream file("/etc/os-release");
    std::stringstream text;
    text << file.rdbuf();
    // The distribution's version is preferred; without one, the kernel release from uname stands
    // in, such as 6.1.0.
    if (auto version = os_release_version(text.str())) return *version;
    utsname names{};
    return uname(&names) == 0 ? names.release : "unknown";
}

std::string machine() {
    utsname names{};
    return uname(&names) == 0 ? names.machine : "x86_64";
}

Json locale() {
    // GLib lists the languages with the most preferred first, ends the list with null and keeps
    // ownership of it, so nothing is freed here.
    const char* const* languages = g_get_language_names();
    for (; languages && *languages; ++languages) {
        // The first name that converts to a tag wins; those that do not are passed over.
        if (auto tag = bcp47_locale(*languages)) return *tag;
    }
    return nullptr;
}

void install_os(Shell& shell) {
    const auto constant = [&shell](const char* name, Json value) {
        shell.register_command(name, [value](const Invocation&, const Reply& reply) { reply.resolve(value); });
    };
    constant("plugin:os|arch", machine());
    constant("plugin:os|exe_extension", "");
    constant("plugin:os|family", "unix");
    constant("plugin:os|os_type", "linux");
    constant("plugin:os|platform", "linux");
    constant("plugin:os|version", system_version());
    shell.register_command("plugin:os|locale", [](const Invocation&, const Reply& reply) { reply.resolve(locale()); });
}

}  // namespace

Plugin os_plugin() { return {"os", install_os, nullptr}; }

}  // namespace shell
