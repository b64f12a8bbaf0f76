/*
 * Answers path questions with std::filesystem's text operations and takes the user's directories
 * from GLib. Joined, resolved and normalized paths share one cleanup, so they agree on trailing
 * slashes and empty results.
 */
#include "shell/path_ops.h"

#include <glib.h>

#include <filesystem>
#include <map>

namespace shell {
namespace {

namespace fs = std::filesystem;

std::string text(const fs::path& path) { return path.string(); }

// Drops the trailing slash that the standard keeps, so "a/b/" gives "a/b" while the root stays
// "/". An empty path becomes ".".
std::string lexically_normal(const fs::path& path) {
    std::string normal = text(path.lexically_normal());
    if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal.empty() ? "." : normal;
}

std::string user_dir(GUserDirectory which) {
    // GLib returns null for a directory that is not set up; the empty string carries that to
    // resolve_directory, which reports an error.
    const char* dir = g_get_user_special_dir(which);
    return dir ? dir : "";
}

}  // namespace

std::string path_basename(std::string_view path, std::string_view strip_extension) {
    std::string name = text(fs::path(path).lexically_normal().filename());
    // A trailing slash leaves the filename empty, so "/a/b/" takes its name from the parent path
    // "/a/b" and gives "b".
    if (name.empty()) name = text(fs::path(path).lexically_normal().parent_path().filename());
    // The name must be longer than the extension, so ".txt" stripped of ".txt" stays whole instead
    // of becoming empty.
    if (!strip_extension.empty() && name.size() > strip_extension.size() && name.ends_with(strip_extension)) {
        name.resize(name.size() - strip_extension.size());
    }
    return name;
}

std::string path_dirname(std::string_view path) {
    fs::path normal = fs::path(path).lexically_normal();
    // Removes a trailing slash first: "/a/b/" then has the parent "/a", not "/a/b".
    if (!normal.has_filename()) normal = normal.parent_path();
    const auto parent = normal.parent_path();
    return parent.empty() ? "." : text(parent);
}

std::string path_extname(std::string_view path) {
    // A leading dot starts no extension, so ".bashrc" gives an empty text; "a.tar.gz" gives "gz".
    const auto extension = text(fs::path(path).extension());
    return extension.empty() ? "" : extension.substr(1);
}

bool path_is_absolute(std::string_view path) { return fs::path(path).is_absolute(); }

std::string path_join(const std::vector<std::string>& parts) {
    fs::path joined;
    // An absolute part discards what came before it: "a" and "/b" join to "/b". path_resolve
    // treats its working directory the same way.
    for (const auto& part : parts) joined /= part;
    return lexically_normal(joined);
}

std::string path_normalize(std::string_view path) { return lexically_normal(fs::path(path)); }

std::string path_resolve(const std::vector<std::string>& parts, std::string_view working_directory) {
    fs::path resolved(working_directory);
    for (const auto& part : parts) resolved /= part;
    return lexically_normal(resolved);
}

util::Result<std::string> resolve_directory(std::string_view directory, std::string_view below,
                                            std::string_view identifier) {
    const std::string id(identifier);
    const std::map<std::string_view, std::string> bases = {
        {"home", g_get_home_dir()},
        {"desktop", user_dir(G_USER_DIRECTORY_DESKTOP)},
        {"document", user_dir(G_USER_DIRECTORY_DOCUMENTS)},
        {"download", user_dir(G_USER_DIRECTORY_DOWNLOAD)},
        {"picture", user_dir(G_USER_DIRECTORY_PICTURES)},
        {"audio", user_dir(G_USER_DIRECTORY_MUSIC)},
        {"video", user_dir(G_USER_DIRECTORY_VIDEOS)},
        {"public", user_dir(G_USER_DIRECTORY_PUBLIC_SHARE)},
        {"template", user_dir(G_USER_DIRECTORY_TEMPLATES)},
        {"cache", g_get_user_cache_dir()},
        {"config", g_get_user_config_dir()},
        {"data", g_get_user_data_dir()},
        {"localData", g_get_user_data_dir()},
        {"runtime", g_get_user_runtime_dir()},
        {"temp", g_get_tmp_dir()},
        {"appConfig", text(fs::path(g_get_user_config_dir()) / id)},
        {"appData", text(fs::path(g_get_user_data_dir()) / id)},
        {"appLocalData", text(fs::path(g_get_user_data_dir()) / id)},
        {"appCache", text(fs::path(g_get_user_cache_dir()) / id)},
        {"appLog", text(fs::path(g_get_user_data_dir()) / id / "logs")},
    };
    const auto found = bases.find(directory);
    // An unset directory is reported just like an unknown name.
    if (found == bases.end() || found->second.empty()) {
        return util::err("unknown directory: " + std::string(directory));
    }
    if (below.empty()) return found->second;
    // Appending an absolute path would replace the base directory altogether.
    if (fs::path(below).is_absolute()) return util::err("path must be relative to the directory: " + std::string(below));
    return lexically_normal(fs::path(found->second) / fs::path(below));
}

}  // namespace shell
