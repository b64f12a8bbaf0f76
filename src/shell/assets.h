#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/asset_table.h"
#include "util/result.h"

namespace shell {

// The web UI files compiled into the executable, as the webviews' URI scheme handler serves them.
class Assets {
public:
    explicit Assets(const AssetTableData& table);

    // One hash and one key compare, no allocation. Null when the key is not embedded.
    const AssetEntry* find(std::string_view key) const noexcept;

    // The file's bytes, Brotli-decoded.
    util::Result<std::string> read(std::string_view key) const;

    // Every embedded key, sorted.
    std::vector<std::string_view> keys() const;

    // CSP hashes a page needs: every embedded script file, then the page's own inline scripts.
    std::vector<std::string_view> script_hashes(std::string_view key) const;

private:
    AssetTableData table_;
};

// The key a request path names: "" and "/" give "/index.html"; the query, fragment and trailing
// slashes are dropped; a missing leading "/" is added. Percent-escapes stay as they are, since no
// key contains one.
std::string asset_key_for_path(std::string_view request_path);

}  // namespace shell
