/*
 * Makes valid UTF-8 of arbitrary bytes: the whole input is checked first, and one bad sequence has
 * every byte converted, not just the bad ones.
 */
#include "shell/http/byte_text.h"

namespace shell::http {
namespace {

bool is_utf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        unsigned min = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, min = 0x10000;
        } else {
            return false;
        }
        if (i + length > bytes.size()) return false;
        // Keeps the lead byte's value bits; the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
        // The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
        unsigned code = lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses codes written longer than needed, UTF-16 surrogates and codes past the Unicode
        // range: E0 80 80 yields 0, below the 0x800 that three bytes must reach.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::string as_text(std::string_view bytes) {
    if (is_utf8(bytes)) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            // Bytes from 0x80 up equal their Latin-1 code points and take two bytes in UTF-8: E9
            // becomes C3 A9.
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

}  // namespace shell::http
