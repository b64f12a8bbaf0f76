#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell::http {

// Header name/value pairs in order; names compare case-insensitively.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

bool same_header_name(std::string_view a, std::string_view b);
bool has_header(const HeaderList& headers, std::string_view name);
// The first value of `name`, empty when absent.
std::string header_value(const HeaderList& headers, std::string_view name);
void remove_header(HeaderList& headers, std::string_view name);

}  // namespace shell::http
