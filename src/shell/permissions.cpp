/*
 * Looks up a command's grants and gathers the scopes of those that fit the calling window. Unknown
 * commands, foreign pages and unmatched labels get the same refusal.
 */
#include "shell/permissions.h"

namespace shell {

PermissionTable::PermissionTable(std::map<std::string, std::vector<Grant>, std::less<>> grants)
    : grants_(std::move(grants)) {}

util::Result<std::vector<int>> PermissionTable::authorise(std::string_view command, std::string_view window_label,
                                                          bool from_app_page) const {
    const auto refusal = [&] {
        return util::err(std::string(command) + " not allowed on window \"" + std::string(window_label) + "\"");
    };
    const auto found = grants_.find(command);
    if (found == grants_.end() || !from_app_page) return refusal();
    std::vector<int> scopes;
    // Kept apart from the scopes, since a grant without a scope admits the call yet leaves the
    // list empty.
    bool granted = false;
    for (const auto& grant : found->second) {
        for (const auto& pattern : grant.window_patterns) {
            if (!glob_matches(pattern, window_label)) continue;
            granted = true;
            if (grant.scope) scopes.push_back(*grant.scope);
            // One matching pattern settles a grant, so its scope is added once even if "*" and
            // "main" both match.
            break;
        }
    }
    if (!granted) return refusal();
    return scopes;
}

std::vector<std::string> PermissionTable::commands() const {
    std::vector<std::string> names;
    for (const auto& [name, grants] : grants_) names.push_back(name);
    return names;
}

}  // namespace shell
