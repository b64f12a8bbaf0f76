#pragma once

#include "shell/glob.h"
#include "util/result.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// One grant of a shell command: to the windows whose whole label matches one of the glob
// patterns ("*" matches any run of characters), from the program's own pages only, with an
// optional command scope.
struct Grant {
    std::vector<std::string> window_patterns;
    std::optional<int> scope;
};

// The resolved permission table of the shell's own ("plugin:") commands.
class PermissionTable {
public:
    PermissionTable() = default;
    explicit PermissionTable(std::map<std::string, std::vector<Grant>, std::less<>> grants);

    // The scopes of the grants that admit this call; an error text when none does.
    util::Result<std::vector<int>> authorise(std::string_view command, std::string_view window_label,
                                             bool from_app_page) const;

    std::vector<std::string> commands() const;

private:
    std::map<std::string, std::vector<Grant>, std::less<>> grants_;
};

}  // namespace shell
