/*
 * Answers one app-scheme request from the embedded assets: host check, key lookup, decompression,
 * then the policy for HTML.
 */
#include "shell/app_response.h"

#include "shell/app_origin.h"
#include "shell/asset_mime.h"
#include "shell/csp_header.h"

namespace shell {
namespace {

AppResponse not_found(std::string_view what) {
    return {404, "text/plain; charset=utf-8", "not found: " + std::string(what), std::nullopt};
}

}  // namespace

AppResponse respond_to_app_request(const Assets& assets, std::string_view policy,
                                   std::string_view host, std::string_view path) {
    if (host != kAppHost) return not_found(host);
    const std::string key = asset_key_for_path(path);
    // Checked before reading so that a missing file gives 404 and a failed decompression 500.
    if (assets.find(key) == nullptr) return not_found(key);
    auto bytes = assets.read(key);
    if (!bytes) return {500, "text/plain; charset=utf-8", bytes.error(), std::nullopt};
    AppResponse response{200, std::string(mime_type_for(key)), std::move(*bytes), std::nullopt};
    // Tests the key, not the raw path, so a request for "/" becomes "/index.html" and gets the
    // policy too.
    if (key.ends_with(".html")) {
        const auto hashes = assets.script_hashes(key);
        response.content_security_policy = csp_with_script_hashes(policy, hashes);
    }
    return response;
}

}  // namespace shell
