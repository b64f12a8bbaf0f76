#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stream {

// What one line of the connection log says, all read at the moment of the call.
struct ConnEventFields {
    std::uint64_t time_ms = 0;
    std::string_view event;
    bool app_focused = false;
    // Silence of the stream; none before the first stream message.
    std::optional<std::uint64_t> since_last_msg_ms;
    std::uint32_t attempts = 0;
    std::string_view detail;
};

// Milliseconds since 1970-01-01T00:00:00Z, truncated; 0 before the epoch.
std::uint64_t wall_ms(std::chrono::system_clock::time_point now);

// "<time> event=<event> app=<focus> sinceLastMsg=<silence> attempts=<n> <detail>\n". Control
// characters (CR and LF among them) are dropped from the event and the detail, so one call is
// one line whatever they hold; nothing is capped: callers cap outside text themselves.
std::string format_conn_event_line(const ConnEventFields& fields);

// "<time> <text>\n", for the direct append; `text` loses its control characters the same way.
std::string format_direct_line(std::uint64_t time_ms, std::string_view text);

}  // namespace stream
