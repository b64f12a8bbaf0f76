#pragma once

#include "shell/invocation.h"
#include "util/result.h"

#include <string>

namespace shell {

class Shell;
class WebviewWindow;

util::Result<std::string> string_arg(const Json& args, const char* key);
util::Result<double> number_arg(const Json& args, const char* key);
util::Result<bool> bool_arg(const Json& args, const char* key);

// The window a call acts on: the one named by "label", else the caller's own. Only windows
// that may make windows (main and market windows) may act on another window.
util::Result<WebviewWindow*> target_window(Shell& shell, const Invocation& call);

}  // namespace shell
