#include "shell/open_rule.h"

#include <glib.h>

#include <string>

namespace shell {
namespace {

// Characters that would let a target smuggle a second line to the handler (controls) or show
// the user another address than the one opened (bidirectional embeddings, overrides, isolates).
bool is_refused(gunichar c) {
    return g_unichar_type(c) == G_UNICODE_CONTROL || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool has_refused_character(std::string_view text) {
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at < end) {
        const gunichar c = g_utf8_get_char_validated(at, end - at);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || is_refused(c)) return true;
        at = g_utf8_next_char(at);
    }
    return false;
}

bool is_word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// The rule read without a regular expression engine, whose matching recurses once per
// character of the target: a word character right after the scheme, then anything.
bool may_open(std::string_view target) {
    if (has_refused_character(target)) return false;
    for (const std::string_view scheme : {"mailto:", "tel:", "http://", "https://"}) {
        if (!target.starts_with(scheme)) continue;
        const std::string_view rest = target.substr(scheme.size());
        return rest.size() >= 2 && is_word_char(rest.front());
    }
    return false;
}

}  // namespace shell
