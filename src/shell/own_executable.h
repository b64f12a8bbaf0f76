#pragma once

#include "util/result.h"

#include <string>

namespace shell {

// The path of the running executable, symbolic links resolved; after the file was replaced,
// the path of its replacement.
util::Result<std::string> own_executable();

}  // namespace shell
