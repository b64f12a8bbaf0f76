/*
 * Copies text one UTF-8 sequence at a time, leaving out invalid bytes and control characters,
 * until the next character would exceed the limit.
 */
#include "orders/log_text.h"

#include <cstdint>

namespace orders {
namespace {

// Length of the UTF-8 sequence at `at` and its code point; 0 when it is not valid UTF-8.
std::size_t decode(std::string_view text, std::size_t at, std::uint32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t min = 0;
    if (lead < 0x80) return code = lead, 1;
    // `min` is the smallest code point that needs this length. C0 AF decodes to 0x2F, below 0x80,
    // and is refused as an overlong form.
    if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F, min = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F, min = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07, min = 0x10000;
    else return 0;
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Tested on code points, not bytes: 0x80 to 0x9F also occur as continuation bytes of ordinary
// characters.
bool is_control(std::uint32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

std::string log_safe(std::string_view text, std::size_t max_bytes) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::uint32_t code = 0;
        const std::size_t length = decode(text, at, code);
        if (length == 0) {
            // Skips one byte, not the length the lead byte claimed, so E2 41 still yields "A".
            ++at;
            continue;
        }
        if (!is_control(code)) {
            // Stops instead of trying shorter characters, so the result has no gap at the limit:
            // "abcé" with a limit of 4 gives "abc".
            if (out.size() + length > max_bytes) break;
            out.append(text.substr(at, length));
        }
        at += length;
    }
    return out;
}

}  // namespace orders
