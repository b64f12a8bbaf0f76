#include "shell/permissions.h"

namespace shell {

bool glob_matches(std::string_view pattern, std::string_view text) noexcept {
    // Greedy match with one backtrack point: the last "*" seen.
    std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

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
    bool granted = false;
    for (const auto& grant : found->second) {
        for (const auto& pattern : grant.window_patterns) {
            if (!glob_matches(pattern, window_label)) continue;
            granted = true;
            if (grant.scope) scopes.push_back(*grant.scope);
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
