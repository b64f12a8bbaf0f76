#pragma once

#include "util/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Path arithmetic for pages: text only, the file system is never touched.
std::string path_basename(std::string_view path, std::string_view strip_extension);
std::string path_dirname(std::string_view path);
std::string path_extname(std::string_view path);
bool path_is_absolute(std::string_view path);
std::string path_join(const std::vector<std::string>& parts);
std::string path_normalize(std::string_view path);
std::string path_resolve(const std::vector<std::string>& parts, std::string_view working_directory);

// A named user directory ("home", "desktop", "appConfig", ...), optionally with a relative
// path below it; `identifier` names the app's own folders.
util::Result<std::string> resolve_directory(std::string_view directory, std::string_view below,
                                            std::string_view identifier);

}  // namespace shell
