/*
 * Cuts outside text down to a small ASCII alphabet and a bounded length, for log lines and the
 * status field. The helpers share one filter that drops what does not fit, except
 * cookie_failure_text, which puts a dash in its place.
 */
#include "session/ascii_text.h"
#include "session/login_text.h"

#include <algorithm>

namespace session {
namespace {

bool is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The cap counts characters kept, not characters read: with a cap of 3, "a b!cd" gives "abc".
template <class Keep>
std::string keep_only(std::string_view text, std::size_t cap, Keep keep) {
    std::string kept;
    for (char c : text) {
        if (kept.size() == cap) break;
        if (keep(c)) kept.push_back(c);
    }
    return kept;
}

bool is_name_char(char c) { return is_alnum(c) || c == '_' || c == '-'; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads b for as long as a lasts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

}  // namespace

std::string sanitize_host(std::string_view text) {
    return keep_only(text, 60, [](char c) { return is_alnum(c) || c == '.' || c == '-'; });
}

std::string sanitize_name(std::string_view text) { return keep_only(text, 24, is_name_char); }

std::optional<std::string> sanitize_status(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string status = keep_only(trim_blank(*text), 64, is_name_char);
    // Compared after filtering, so " Success! " is also recognised and gives none.
    if (status.empty() || equals_ignoring_case(status, "success")) return std::nullopt;
    return status;
}

std::string key_names(std::string_view pairs) {
    std::string joined;
    int count = 0;
    // Only usable names count towards the limit; empty segments are passed over, so "a=1&&b" gives
    // "a,b".
    while (count < 8) {
        const auto amp = pairs.find('&');
        const std::string_view segment = pairs.substr(0, amp);
        if (!segment.empty()) {
            // Without a "=" the whole segment is taken as the name.
            const std::string key = sanitize_name(segment.substr(0, segment.find('=')));
            if (!key.empty()) {
                if (count++ > 0) joined += ',';
                joined += key;
            }
        }
        if (amp == std::string_view::npos) break;
        pairs.remove_prefix(amp + 1);
    }
    return joined.empty() ? "<none>" : joined;
}

std::string logged_error_code(std::string_view code) { return keep_only(code, 64, is_name_char); }

std::string cookie_failure_text(std::string_view text) {
    std::string shown(text.substr(0, 60));
    std::replace_if(shown.begin(), shown.end(), [](char c) { return !is_alnum(c); }, '-');
    return shown;
}

}  // namespace session
