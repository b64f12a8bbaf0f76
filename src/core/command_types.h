#pragma once

#include "core/command_args.h"
#include "shell/invocation.h"

#include <string>
#include <string_view>
#include <vector>

#include "shell/window_events.h"

namespace core {

enum class Access { Any, OwnOrTrusted, Trusted, Main };
enum class Mode { Sync, Async };
// What a refused caller gets.
enum class Refusal { Blocked, SilentNull, MainQuitsApp, MainTakesStream };

inline constexpr std::string_view kBlocked = "BLOCKED|command not available to this window";
inline constexpr std::string_view kOnlyMainQuits = "only the main window can quit the app";
inline constexpr std::string_view kOnlyMainTakesStream = "only the main window says whether it takes the stream";

struct CommandCall {
    shell::WindowEvents& windows;
    std::string caller;
    shell::Json args;
};

using CommandBody = void (*)(const CommandCall& call, const shell::Reply& reply);

struct CommandSpec {
    std::string_view name;
    std::vector<ArgSpec> args;
    Access access;
    Mode mode;
    Refusal refusal;
    // Null while the command's subsystem is not part of this build: the call then answers
    // "<name> is not available yet".
    CommandBody body;
};

}  // namespace core
