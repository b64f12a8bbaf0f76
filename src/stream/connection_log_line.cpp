/*
 * Turns values the caller has already gathered into finished text, without reading clocks or
 * shared state for the two line formats.
 */
#include "stream/connection_log_line.h"

#include "core/utf8_text.h"

#include <charconv>

namespace stream {
namespace {

void append_number(std::string& out, std::uint64_t value) {
    // Twenty digits hold the largest 64-bit value, 18446744073709551615, so the conversion cannot
    // run out of room.
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

std::uint64_t wall_ms(std::chrono::system_clock::time_point now) {
    const auto since_epoch = now.time_since_epoch();
    // Tested before the cast to unsigned, which would turn -1 ms into 18446744073709551615.
    if (since_epoch.count() < 0) return 0;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
}

std::string format_conn_event_line(const ConnEventFields& fields) {
    const std::string event = core::strip_controls(fields.event);
    const std::string detail = core::strip_controls(fields.detail);
    std::string line;
    // The fixed text takes at most 49 bytes, which leaves 47 for the three numbers before the
    // string has to grow.
    line.reserve(96 + event.size() + detail.size());
    append_number(line, fields.time_ms);
    line.append(" event=").append(event);
    line.append(fields.app_focused ? " app=focused" : " app=unfocused");
    line.append(" sinceLastMsg=");
    if (fields.since_last_msg_ms) {
        append_number(line, *fields.since_last_msg_ms);
        line.append("ms");
    } else {
        line.append("n/a");
    }
    line.append(" attempts=");
    append_number(line, fields.attempts);
    line.append(" ").append(detail).append("\n");
    return line;
}

std::string format_direct_line(std::uint64_t time_ms, std::string_view text) {
    const std::string kept = core::strip_controls(text);
    std::string line;
    // Covers a 20-digit time, the space and the newline.
    line.reserve(24 + kept.size());
    append_number(line, time_ms);
    line.append(" ").append(kept).append("\n");
    return line;
}

}  // namespace stream
