#pragma once

#include "shell/invocation.h"
#include "util/result.h"

#include <span>
#include <string_view>

namespace core {

enum class ArgType { Text, Bool, TextList, AnyJson, Number, U32, Integer, HeaderPairs, ByteList, WindowEmitList };

struct ArgSpec {
    std::string_view key;
    ArgType type;
    bool optional = false;
};

// Checks a call's arguments against the command's keys and types. The texts name the command
// and the key, never a value: arguments carry passwords and session tokens.
util::Result<util::Unit> decode_args(std::string_view command, const shell::Json& args, std::span<const ArgSpec> specs);

}  // namespace core
