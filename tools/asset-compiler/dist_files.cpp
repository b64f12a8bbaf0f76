/*
 * Lists the files of a web build folder as sorted keys with their paths, and refuses the folder if
 * anything in it does not belong. The walk turns each path into a key relative to the root and
 * tests it against the fixed names and the hashed asset pattern. An unexpected file is an error
 * rather than being skipped, so it cannot drop out of the build unnoticed.
 */
#include "dist_files.h"

#include <algorithm>
#include <array>
#include <utility>

namespace asset_compiler {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kFixedKeys{"/index.html", "/radar.html", "/icon.svg"};
constexpr std::string_view kAssetPrefix = "/assets/";
constexpr std::size_t kHashDigits = 8;

bool is_lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool is_extension_char(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

// The folder itself, without a trailing separator, so relative paths come out clean.
fs::path dist_root(const fs::path& dist) {
    // Normalizing "out/dist/" keeps the trailing separator as an empty file name, and
    // parent_path() then gives "out/dist". A bare root such as "/" has no file name either but
    // must stay whole.
    fs::path root = dist.lexically_normal();
    return root.has_filename() || root == root.root_path() ? root : root.parent_path();
}

}  // namespace

bool is_allowed_key(std::string_view key) {
    if (std::find(kFixedKeys.begin(), kFixedKeys.end(), key) != kFixedKeys.end()) return true;
    if (!key.starts_with(kAssetPrefix)) return false;
    const std::string_view name = key.substr(kAssetPrefix.size());
    // The shortest name is 8 digits, a dot and one extension character, 10 in all. The length test
    // comes first so that index 8 exists. In "0a1b2c3d.js" index 8 is the dot.
    if (name.size() < kHashDigits + 2 || name[kHashDigits] != '.') return false;
    const std::string_view hash = name.substr(0, kHashDigits);
    const std::string_view extension = name.substr(kHashDigits + 1);
    // Neither character set holds '/' or '.', so subfolders of assets and double extensions such
    // as "0a1b2c3d.js.map" fail here.
    return std::all_of(hash.begin(), hash.end(), is_lower_hex) &&
           std::all_of(extension.begin(), extension.end(), is_extension_char);
}

util::Result<std::vector<DistFile>> list_dist_files(const fs::path& dist) {
    const fs::path root = dist_root(dist);
    std::error_code error;
    if (!fs::is_directory(root, error)) return util::err("web build output is not a folder: " + dist.string());
    std::vector<DistFile> files;
    fs::recursive_directory_iterator it(root, error);
    // The error_code overloads do not throw for file system errors. A failure to open the folder,
    // to advance or to read a status ends the loop and is reported after it.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        const fs::file_status status = it->status(error);
        if (error) break;
        // Folders have no key of their own; the iterator goes on to their contents.
        if (fs::is_directory(status)) continue;
        if (!fs::is_regular_file(status))
            return util::err("web build output holds something that is not a file: " + path.string());
        std::string key = "/";
        // generic_string() writes '/' on every platform, so the keys come out the same everywhere.
        key += path.lexically_relative(root).generic_string();
        if (!is_allowed_key(key))
            return util::err("stray file in the web build output: " + path.string() + " (embedded files must be "
                             "index.html, radar.html, icon.svg or assets/<8 hex digits>.<extension>)");
        files.push_back({std::move(key), path});
    }
    // Tested before the list is used, because a walk that broke off leaves it incomplete.
    if (error) return util::err("cannot list " + root.string() + ": " + error.message());
    // The order of a directory walk is unspecified. Sorting makes the blob and the tables built
    // from this list repeatable.
    std::sort(files.begin(), files.end(), [](const DistFile& a, const DistFile& b) { return a.key < b.key; });
    if (std::none_of(files.begin(), files.end(), [](const DistFile& file) { return file.key == "/index.html"; }))
        return util::err("web build output has no index.html: " + dist.string());
    return files;
}

}  // namespace asset_compiler
