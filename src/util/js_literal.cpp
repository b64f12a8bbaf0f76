/*
 * Writes text as a double-quoted JavaScript string literal that can also stand inside markup, in
 * one pass over the bytes. Bytes from 0x80 up are copied as they are, apart from two line
 * separators recognised in their UTF-8 form; the encoding is not checked.
 */
#include "util/js_literal.h"

#include <cstdio>

namespace util {

std::string js_string_literal(std::string_view text) {
    std::string out;
    // Room for some escapes: 80 bytes reserve 92. More escapes only make the string grow.
    out.reserve(text.size() + text.size() / 8 + 2);
    out.push_back('"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a negative `char` would pass the test for control characters below.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            // "</script" must never appear inside a literal spliced into markup.
            case '<': out += "\\u003c"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else if (c == 0xE2 && i + 2 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                           (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8) {
                    // U+2028 and U+2029 end lines in older script parsers.
                    out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                    // The loop's own step covers the third byte.
                    i += 2;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace util
