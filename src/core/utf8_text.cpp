/*
 * Converts between UTF-8 and code points and removes control characters. decode_one checks one
 * sequence, decode_utf8_lossy repeats it over the text, and strip_controls filters the result and
 * encodes it again with append_utf8.
 */
#include "core/utf8_text.h"

namespace core {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Length and value of the sequence at `at`, or 0 when it is not valid UTF-8.
std::size_t decode_one(std::string_view text, std::size_t at, char32_t& out) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // `smallest` is the lowest value that needs this length. The bytes C0 80 decode to 0,
        // below 0x80, and are refused as overlong.
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!is_continuation(byte)) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts at 2, becomes 0x82, then 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    out = value;
    return length;
}

}  // namespace

std::u32string decode_utf8_lossy(std::string_view text) {
    std::u32string out;
    // The byte count is an upper bound on the code points, so the string never grows again.
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t value = 0;
        const std::size_t length = decode_one(text, at, value);
        out.push_back(length == 0 ? kReplacement : value);
        // A bad sequence advances by one byte only, so decoding can resume at the next valid lead
        // byte. A text ending in a cut-off E2 82 gives two U+FFFD.
        at += length == 0 ? 1 : length;
    }
    return out;
}

// The value is not checked, so `c` must be a valid code point. U+00E9 takes the two-byte branch
// and gives C3 A9.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string strip_controls(std::string_view text, std::size_t max_chars) {
    std::string out;
    std::size_t kept = 0;
    for (const char32_t c : decode_utf8_lossy(text)) {
        // The limit counts kept code points, not bytes or removed controls: "a\nbc" with a limit
        // of 2 gives "ab".
        if (kept == max_chars) break;
        if (is_control(c)) continue;
        append_utf8(out, c);
        ++kept;
    }
    return out;
}

}  // namespace core
