#pragma once

#include <string>
#include <string_view>

namespace shell::http {

// Network bytes as text for JSON: valid UTF-8 stays as is, anything else is read as Latin-1
// (the bytes fetch() itself would show).
std::string as_text(std::string_view bytes);

}  // namespace shell::http
