#pragma once

#include <string_view>

namespace shell {

// What the shell's open command hands to the desktop: mail and telephone links and HTTP or
// HTTPS addresses, by the rule ^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+, holding no control
// character (C0, DEL, C1) and no bidirectional embedding, override or isolate.
bool may_open(std::string_view target);

}  // namespace shell
