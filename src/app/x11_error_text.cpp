#include "app/x11_error_text.h"

#include "core/utf8_text.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace x11_error_guard {
namespace {

constexpr std::size_t kMaxTextChars = 120;
constexpr std::size_t kMaxBufferBytes = 256;

bool is_plain(char c) { return c >= '!' && c <= '~' && c != '"' && c != '\\'; }

void append_quoted(std::string& detail, std::string_view key, std::string_view raw) {
    const std::string text = sanitise(raw);
    if (text.empty()) return;
    detail.append(" ").append(key).append("=\"").append(text).append("\"");
}

}  // namespace

std::string sanitise(std::string_view text) {
    std::string out;
    bool pending_space = false;
    for (const char c : text) {
        if (out.size() >= kMaxTextChars) break;
        if (!is_plain(c)) {
            pending_space = !out.empty();
            continue;
        }
        if (pending_space) {
            out.push_back(' ');
            pending_space = false;
            if (out.size() >= kMaxTextChars) break;
        }
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string buf_to_string(std::span<const char> buffer) {
    const auto bytes = buffer.first(std::min(buffer.size(), kMaxBufferBytes));
    const auto end = std::find(bytes.begin(), bytes.end(), '\0');
    std::string out;
    for (const char32_t c : core::decode_utf8_lossy(std::string_view(bytes.data(), end - bytes.begin()))) {
        core::append_utf8(out, c);
    }
    return out;
}

std::string error_detail(const XErrorFields& fields, std::uint64_t n, std::string_view request_name,
                         std::string_view error_text) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "code=%u major=%u minor=%u serial=%" PRIu64 " res=0x%" PRIx64 " n=%" PRIu64,
                  unsigned{fields.error_code}, unsigned{fields.request_code}, unsigned{fields.minor_code},
                  fields.serial, fields.resource_id, n);
    std::string detail(numbers);
    append_quoted(detail, "req", request_name);
    append_quoted(detail, "text", error_text);
    return detail;
}

std::string lost_server_line(std::uint64_t prior_errors) {
    return "event=x11-io-error app=n/a sinceLastMsg=n/a attempts=n/a priorErrors=" + std::to_string(prior_errors) +
           " detail=x-server-connection-lost";
}

}  // namespace x11_error_guard
