#pragma once

#include "config/semantic_version.h"
#include "shell/assets.h"
#include "shell/permissions.h"
#include "shell/window_options.h"
#include "util/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace config {

struct PackageInfo {
    std::string name;
    SemanticVersion version;
    std::string description;
};

// Everything the shell is configured with; built once at start-up, read-only afterwards.
struct GeneratedContext {
    std::string product_name;
    std::string identifier;
    PackageInfo package;
    std::vector<shell::WindowOptions> windows;
    std::string content_security_policy;
    shell::PermissionTable permissions;
    shell::Assets assets;
    std::span<const std::uint8_t> default_window_icon_rgba;
    bool global_scripting = true;
    bool script_isolation = false;
};

// Fails only on a malformed compiled-in value, which must end start-up.
util::Result<GeneratedContext> generate_context(const shell::AssetTableData& assets,
                                                std::span<const std::uint8_t> window_icon_rgba);

}  // namespace config
