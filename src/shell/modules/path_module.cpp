/*
 * Answers pages' questions about paths by checking the arguments and handing them to the path
 * functions. Commands on a single path share register_path_command, while join and resolve take a
 * list. Only resolve reads the process's working directory, and only resolve_directory uses the
 * program's identifier.
 */
#include "shell/modules/module_args.h"
#include "shell/modules/modules.h"
#include "shell/path_ops.h"
#include "shell/shell.h"

#include <unistd.h>

#include <climits>

namespace shell {
namespace {

// One entry that is not text refuses the whole list, so ["a", 1] is an error. An empty array
// passes and gives an empty list.
util::Result<std::vector<std::string>> paths_arg(const Json& args) {
    const auto found = args.find("paths");
    if (found == args.end() || !found->is_array()) return util::err("missing required key paths");
    std::vector<std::string> paths;
    for (const auto& path : *found) {
        if (!path.is_string()) return util::err("paths must be texts");
        paths.push_back(path.get<std::string>());
    }
    return paths;
}

std::string working_directory() {
    char buffer[PATH_MAX];
    // getcwd fails when, for instance, the directory has been deleted or its path does not fit the
    // buffer; the root then stands in. The text is copied into the returned string before the
    // buffer goes away.
    return getcwd(buffer, sizeof buffer) ? buffer : "/";
}

// op receives the whole arguments beside the path so that basename can read its extra key; the
// other commands ignore them. It returns plain JSON, so an operation that can fail needs its own
// handler, as resolve_directory has.
void register_path_command(Shell& shell, const char* name, std::function<Json(const std::string&, const Json&)> op) {
    shell.register_command(name, [op = std::move(op)](const Invocation& call, const Reply& reply) {
        auto path = string_arg(call.args, "path");
        if (!path) return reply.reject(path.error());
        reply.resolve(op(*path, call.args));
    });
}

}  // namespace

void register_path_module(Shell& shell) {
    register_path_command(shell, "plugin:path|basename", [](const std::string& path, const Json& args) {
        // Without ext, path_basename gets an empty text.
        return Json(path_basename(path, args.value("ext", "")));
    });
    register_path_command(shell, "plugin:path|dirname",
                          [](const std::string& path, const Json&) { return Json(path_dirname(path)); });
    register_path_command(shell, "plugin:path|extname",
                          [](const std::string& path, const Json&) { return Json(path_extname(path)); });
    register_path_command(shell, "plugin:path|is_absolute",
                          [](const std::string& path, const Json&) { return Json(path_is_absolute(path)); });
    register_path_command(shell, "plugin:path|normalize",
                          [](const std::string& path, const Json&) { return Json(path_normalize(path)); });
    shell.register_command("plugin:path|join", [](const Invocation& call, const Reply& reply) {
        auto paths = paths_arg(call.args);
        if (!paths) return reply.reject(paths.error());
        reply.resolve(path_join(*paths));
    });
    shell.register_command("plugin:path|resolve", [](const Invocation& call, const Reply& reply) {
        auto paths = paths_arg(call.args);
        if (!paths) return reply.reject(paths.error());
        // The working directory is read at each call, so the answer follows a change made while
        // the program runs.
        reply.resolve(path_resolve(*paths, working_directory()));
    });
    shell.register_command("plugin:path|resolve_directory", [&shell](const Invocation& call, const Reply& reply) {
        auto directory = string_arg(call.args, "directory");
        if (!directory) return reply.reject(directory.error());
        // path is optional and defaults to an empty text, whereas directory is required.
        auto resolved = resolve_directory(*directory, call.args.value("path", ""), shell.config().identifier);
        if (!resolved) return reply.reject(resolved.error());
        reply.resolve(*resolved);
    });
}

}  // namespace shell
