/*
 * Routes a named command from a window to its table entry. The name is looked up, then the call
 * runs either directly on the calling thread or as a task on the async run time, and both ways go
 * through the same sequence of decoding, access check and body.
 */
#include "app/dispatcher.h"

#include "core/async_runtime.h"
#include "app/command_table.h"
#include "windows/labels.h"

#include <unordered_map>

namespace app {
namespace {

// The index is built once, on first use, and holds views and pointers into the command table, so
// that storage must stay put for the life of the process. For a duplicate name emplace keeps the
// first entry.
const core::CommandSpec* find_command(std::string_view name) {
    static const auto index = [] {
        std::unordered_map<std::string_view, const core::CommandSpec*> by_name;
        for (const auto& spec : command_table()) by_name.emplace(spec.name, &spec);
        return by_name;
    }();
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

bool allowed(const core::CommandSpec& spec, const core::CommandCall& call) {
    switch (spec.access) {
        case core::Access::Any: return true;
        case core::Access::OwnOrTrusted:
            // Reads the label as a string, so a command with this access class must declare that
            // argument and be decoded first.
            return call.args["label"].get<std::string>() == call.caller || windows::is_trusted_window(call.caller);
        case core::Access::Trusted: return windows::is_trusted_window(call.caller);
        case core::Access::Main: return call.caller == "main";
    }
    // Reached only by a value outside the enumeration, which is denied.
    return false;
}

void refuse(core::Refusal refusal, const shell::Reply& reply) {
    switch (refusal) {
        case core::Refusal::Blocked: return reply.reject(std::string(core::kBlocked));
        // The caller gets an ordinary null result and can't tell that it was refused.
        case core::Refusal::SilentNull: return reply.resolve(nullptr);
        case core::Refusal::MainQuitsApp: return reply.reject(std::string(core::kOnlyMainQuits));
        case core::Refusal::MainTakesStream: return reply.reject(std::string(core::kOnlyMainTakesStream));
    }
}

void run(const core::CommandSpec& spec, const core::CommandCall& call, const shell::Reply& reply) {
    // Decoded before the access check, so a malformed call is told so by any window.
    auto decoded = core::decode_args(spec.name, call.args, spec.args);
    if (!decoded) return reply.reject(decoded.error());
    if (!allowed(spec, call)) return refuse(spec.refusal, reply);
    if (!spec.body) return reply.reject(std::string(spec.name) + " is not available yet");
    spec.body(call, reply);
}

}  // namespace

void dispatch_command(shell::WindowEvents& windows, const shell::Invocation& invocation, const shell::Reply& reply) {
    const core::CommandSpec* spec = find_command(invocation.command);
    if (!spec) return reply.reject("Command " + invocation.command + " not found");
    core::CommandCall call{windows, invocation.window_label, invocation.args};
    if (spec->mode == core::Mode::Sync) return run(*spec, call, reply);
    // The task may outlive this function, so it captures the spec pointer and its own call and
    // reply, not the invocation.
    core::async_runtime().spawn([spec, call = std::move(call), reply] { run(*spec, call, reply); });
}

}  // namespace app
