/*
 * Parses two system texts, a POSIX locale name and the content of an os-release file, reading
 * nothing from the system itself.
 */
#include "shell/os_info.h"

namespace shell {

std::optional<std::string> bcp47_locale(std::string_view posix_locale) {
    // The encoding and modifier go first, so "C.UTF-8" is also recognised as "C" below.
    auto name = posix_locale.substr(0, posix_locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    std::string tag(name);
    for (char& c : tag) {
        if (c == '_') c = '-';
    }
    return tag;
}

std::optional<std::string> os_release_version(std::string_view os_release) {
    std::size_t start = 0;
    while (start < os_release.size()) {
        auto end = os_release.find('\n', start);
        if (end == std::string_view::npos) end = os_release.size();
        auto line = os_release.substr(start, end - start);
        // On a last line without a newline this passes the end, which stops the loop.
        start = end + 1;
        if (!line.starts_with("VERSION_ID=")) continue;
        auto value = line.substr(11);
        // The length check keeps a lone quote from counting as its own closing one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return std::string(value);
    }
    return std::nullopt;
}

}  // namespace shell
