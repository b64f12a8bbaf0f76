#pragma once

namespace shell {

class Shell;

// The shell's own core commands ("plugin:app|…", "plugin:event|…").
void register_core_commands(Shell& shell);

}  // namespace shell
