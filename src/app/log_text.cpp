#include "app/log_text.h"

#include <cstddef>

namespace app {
namespace {

constexpr std::size_t kLongRun = 20;
constexpr std::string_view kRedacted = "[redacted]";

bool is_run_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
}

bool ends_authority(char c) {
    return c == '/' || c == '?' || c == '#' || c == '"' || c == '\'' || c == ' ' || c == '\t';
}

}  // namespace

std::string redact_long_runs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (!is_run_char(text[at])) {
            out.push_back(text[at++]);
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && is_run_char(text[end])) ++end;
        if (end - at >= kLongRun) {
            out.append(kRedacted);
        } else {
            out.append(text.substr(at, end - at));
        }
        at = end;
    }
    return out;
}

std::string redact_url_credentials(std::string_view text) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t scheme_end = text.find("://", at);
        if (scheme_end == std::string_view::npos) break;
        const std::size_t authority = scheme_end + 3;
        std::size_t end = authority;
        while (end < text.size() && !ends_authority(text[end])) ++end;
        const std::size_t user_end = text.substr(authority, end - authority).rfind('@');
        out.append(text.substr(at, authority - at));
        if (user_end != std::string_view::npos && user_end > 0) {
            out.append(kRedacted);
            at = authority + user_end;
        } else {
            at = authority;
        }
    }
    out.append(text.substr(at));
    return out;
}

std::string redact_secrets(std::string_view text) { return redact_long_runs(redact_url_credentials(text)); }

}  // namespace app
