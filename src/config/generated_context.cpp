/*
 * Gathers the compiled-in identity, window, policy and permissions with the caller's assets and
 * icon into one value for the shell. The version is parsed first, as it is the only step that can
 * return an error.
 */
#include "config/generated_context.h"

#include "config/content_security_policy.h"
#include "config/identity.h"
#include "config/main_window.h"
#include "config/permission_table.h"

namespace config {

util::Result<GeneratedContext> generate_context(const shell::AssetTableData& assets,
                                                std::span<const std::uint8_t> window_icon_rgba) {
    auto version = parse_semantic_version(kVersion);
    if (!version) return util::err(version.error());
    // global_scripting and script_isolation keep their defaults. The icon is a span, so its bytes
    // must outlive the context.
    return GeneratedContext{
        .product_name = std::string(kProductName),
        .identifier = std::string(kIdentifier),
        .package = {std::string(kProductName), std::move(*version), std::string(kPackageDescription)},
        .windows = {main_window_options()},
        .content_security_policy = content_security_policy(),
        .permissions = permission_table(),
        .assets = shell::Assets(assets),
        .default_window_icon_rgba = window_icon_rgba,
    };
}

}  // namespace config
