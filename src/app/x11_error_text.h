#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace x11_error_guard {

// The fields of an X error event that a report shows.
struct XErrorFields {
    std::uint8_t error_code = 0;
    std::uint8_t request_code = 0;
    std::uint8_t minor_code = 0;
    std::uint64_t serial = 0;
    std::uint64_t resource_id = 0;
};

// An Xlib text made log-safe: printable ASCII except '"' and '\' kept, every other run one
// space, no space at either end, at most 120 characters.
std::string sanitise(std::string_view text);

// A buffer Xlib filled, up to its first zero and at most 256 bytes, invalid UTF-8 replaced.
std::string buf_to_string(std::span<const char> buffer);

// "code=.. major=.. minor=.. serial=.. res=0x.. n=..", then req="..." and text="..." when the
// sanitised request name and error text are not empty.
std::string error_detail(const XErrorFields& fields, std::uint64_t n, std::string_view request_name,
                         std::string_view error_text);

// The line written when the connection to the X server is lost.
std::string lost_server_line(std::uint64_t prior_errors);

}  // namespace x11_error_guard
