#pragma once

#include "shell/shell.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The shell's setup hook: runs once, on the UI thread, after the configured windows exist.
void setup_app(shell::Shell& shell);

// The shell's page-load hook: one "window-page-load" log line at the start and the end of
// every page load.
void log_page_load(const shell::Shell& shell, const shell::WebviewWindow& window, shell::PageLoadPhase phase);

// The "app-start" detail: version, system, architecture, process id and, when known, the time
// since exec (the loader and everything before the event loop).
std::string app_start_detail(std::string_view version, long pid, std::optional<long long> ms_since_exec);

}  // namespace app
