#pragma once

#include "core/command_types.h"

#include <span>

namespace app {

// The program's own native commands: names, argument keys, access classes and run placement.
std::span<const core::CommandSpec> command_table();

}  // namespace app
