#pragma once

#include <optional>
#include <string_view>

namespace app {

// The start time (field 22, clock ticks since boot) of a /proc/PID/stat line. The command name
// in parentheses may hold spaces and parentheses, so fields are counted after its last ')'.
std::optional<unsigned long long> stat_start_ticks(std::string_view stat_line);

// Milliseconds since this process was executed, at the kernel's tick resolution; nullopt when
// /proc cannot tell.
std::optional<long long> ms_since_exec();

}  // namespace app
