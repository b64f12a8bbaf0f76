#include "shell/open_rule.h"

#include <regex>
#include <string>

namespace shell {

bool may_open(std::string_view target) {
    static const std::regex rule(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
    const std::string text(target);
    // Control characters would let a target smuggle a second line to the handler.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return std::regex_search(text, rule);
}

}  // namespace shell
